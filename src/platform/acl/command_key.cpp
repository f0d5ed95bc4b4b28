/*
 * Builds and splits the text keys under which commands are granted, denied and looked up.
 * manifest_command_key derives the family from the manifest's key and joins it to the command;
 * parse_command_key takes such a key apart into views of the caller's text, which must outlive
 * them.
 */
#include "platform/acl/command_key.hpp"

namespace velkora::platform {

namespace {
constexpr std::string_view kPluginPrefix = "plugin:";
constexpr std::string_view kCorePrefix = "core:";
}  // namespace

std::string plugin_command_key(std::string_view family, std::string_view command) {
  std::string key{kPluginPrefix};
  key.append(family).append("|").append(command);
  return key;
}

CommandKey parse_command_key(std::string_view key) {
  if (!key.starts_with(kPluginPrefix)) return CommandKey{std::nullopt, key};
  const std::string_view rest = key.substr(kPluginPrefix.size());
  const std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return CommandKey{rest, std::string_view{}};
  // The first bar splits, so "plugin:a|b|c" gives family "a" and command "b|c".
  return CommandKey{rest.substr(0, bar), rest.substr(bar + 1)};
}

std::optional<std::string_view> manifest_family(std::string_view manifest_key) {
  if (manifest_key == kAppManifestKey) return std::nullopt;
  // "core:window" becomes "window", so its command "close" is keyed "plugin:window|close".
  if (manifest_key.starts_with(kCorePrefix)) manifest_key.remove_prefix(kCorePrefix.size());
  return manifest_key;
}

std::string manifest_command_key(std::string_view manifest_key, std::string_view command) {
  const auto family = manifest_family(manifest_key);
  return family ? plugin_command_key(*family, command) : std::string{command};
}

}  // namespace velkora::platform
