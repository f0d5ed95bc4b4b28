/*
 * Checks how a command key is split into plugin family and command, and how a catalogue key and a
 * command are joined into one.
 */
#include "platform/acl/command_key.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velkora::platform {
namespace {

TEST(CommandKey, ParsesPluginAndApplicationKeys) {
  struct Case {
    std::string key;
    CommandKey parts;
  };
  // The first bar ends the family, so "a|b|c" leaves "b|c". A missing bar and a trailing one both
  // give an empty command. The prefix is matched with case, so "Plugin:" makes an application
  // command.
  const Case cases[] = {
      {"plugin:window|start_dragging", {"window", "start_dragging"}},
      {"plugin:deep-link|get_current", {"deep-link", "get_current"}},
      {"plugin:window|", {"window", ""}},
      {"plugin:window", {"window", ""}},
      {"plugin:a|b|c", {"a", "b|c"}},
      {"session_status", {std::nullopt, "session_status"}},
      {"Plugin:window|title", {std::nullopt, "Plugin:window|title"}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_command_key(c.key), c.parts) << c.key;
}

TEST(CommandKey, ManifestCommandsGetTheirFamilysKey) {
  // "core:" is dropped from the key.
  EXPECT_EQ(manifest_command_key("core:window", "start_dragging"), "plugin:window|start_dragging");
  EXPECT_EQ(manifest_command_key("updater", "check"), "plugin:updater|check");
  EXPECT_EQ(manifest_command_key(kAppManifestKey, "open_desktop_url"), "open_desktop_url");
  EXPECT_EQ(plugin_command_key("process", "restart"), "plugin:process|restart");
}

}  // namespace
}  // namespace velkora::platform
