#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkora::platform {

// The manifest of the application's own commands, which are keyed by their bare names.
inline constexpr std::string_view kAppManifestKey = "__app-acl__";

// A command key taken apart; application commands have no family.
struct CommandKey {
  std::optional<std::string_view> family;
  std::string_view command;

  bool operator==(const CommandKey&) const = default;
};

// "plugin:" + family + "|" + command: the key of a command of a service or of the framework.
std::string plugin_command_key(std::string_view family, std::string_view command);

// Splits "plugin:<family>|<command>"; any other key is an application command named by the whole key.
CommandKey parse_command_key(std::string_view key);

// The family of a manifest's commands: its key without a leading "core:"; none for the application's
// manifest.
std::optional<std::string_view> manifest_family(std::string_view manifest_key);

// The key under which a manifest's command is granted or refused.
std::string manifest_command_key(std::string_view manifest_key, std::string_view command);

}  // namespace velkora::platform
