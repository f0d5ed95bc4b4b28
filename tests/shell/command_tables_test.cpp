/*
 * Compares the commands that the handler tables answer with those that the built-in access control
 * grants. The application's own table must match its grants exactly. For the plugin families the
 * check runs one way only: each answered name must be granted, while a granted name may lack a
 * handler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/acl/access_control.hpp"
#include "platform/bridge/bridge.hpp"
#include "platform/core_commands.hpp"
#include "platform/process_control.hpp"
#include "shell/dispatch.hpp"
#include "support/result_matchers.hpp"
#include "updater/updater_commands.hpp"

namespace velkora::shell {
namespace {

// Copies the views into strings, so the result can be compared with the lists from the access
// control.
std::vector<std::string> sorted(const std::vector<std::string_view>& names) {
  std::vector<std::string> out(names.begin(), names.end());
  std::ranges::sort(out);
  return out;
}

// Every command that a table answers is one the permission catalogues grant, so no handler is unreachable;
// the application's table answers exactly the granted application commands.
TEST(CommandTables, AnswerOnlyWhatTheCataloguesGrant) {
  const Result<platform::AccessControl> acl = platform::builtin_access_control();
  ASSERT_THAT(acl, IsOk());
  // Only the left side is sorted here, so the granted list has to arrive in sorted order.
  EXPECT_EQ(sorted(application_command_names()), acl->granted_application_commands());

  const struct {
    std::string_view family;
    std::vector<std::string_view> names;
  } tables[] = {
      {"window", platform::core_command_names("window")},
      {"app", platform::core_command_names("app")},
      {"process", platform::ProcessControl::command_names()},
      {"updater", updater::UpdaterCommands::command_names()},
      {"event", platform::Bridge::command_names("event")},
      {"resources", platform::Bridge::command_names("resources")},
  };
  for (const auto& table : tables) {
    // An empty table would pass the loop below without checking anything.
    ASSERT_FALSE(table.names.empty()) << table.family;
    std::vector<std::string> granted = acl->granted_plugin_commands(table.family);
    // binary_search needs sorted input.
    std::ranges::sort(granted);
    for (const std::string& name : sorted(table.names)) {
      EXPECT_TRUE(std::ranges::binary_search(granted, name)) << table.family << "|" << name;
    }
  }
}

}  // namespace
}  // namespace velkora::shell
