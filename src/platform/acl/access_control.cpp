/*
 * Answers whether a page may call a command, by consulting tables that are resolved once and then
 * only read. build expands the capability against the manifests and keeps both; check looks a key
 * up among the denied commands first and among the grants second. The listings walk the grants
 * table alone, so neither window patterns nor denied keys affect them.
 */
#include "platform/acl/access_control.hpp"

#include <algorithm>

#include "platform/acl/command_key.hpp"
#include "platform/acl/glob.hpp"

namespace velkora::platform {

std::string not_allowed_message(std::string_view key) {
  return "Command " + std::string{key} + " not allowed by ACL";
}

std::string command_not_found_message(std::string_view key) {
  return "Command " + std::string{key} + " not found";
}

std::string plugin_not_found_message(std::string_view family) {
  return "plugin " + std::string{family} + " not found";
}

Result<AccessControl> AccessControl::build(std::vector<PermissionManifest> manifests,
                                           const Capability& capability) {
  // Resolving only reads the manifests and copies the names it needs, so they can still be moved
  // into the object afterwards.
  VELKORA_ASSIGN_OR_RETURN(auto resolved, resolve_capability(manifests, capability));
  return AccessControl{std::move(manifests), std::move(resolved)};
}

Status AccessControl::check(std::string_view key, const CallOrigin& origin) const {
  // Remote pages have no grants; the channel data that granted commands produce is for our own pages only.
  if (!origin.is_local) return make_error(ErrorKind::denied, not_allowed_message(key));
  // Passes without a grant and ahead of the denied set, so no manifest can switch it off. The test
  // for remote pages must stay above it.
  if (key == kChannelFetchCommand) return {};
  // A denial beats a grant of the same key in every window, because it is tested first.
  if (resolved_.denied.contains(key)) return make_error(ErrorKind::denied, not_allowed_message(key));
  if (const auto grants = resolved_.grants.find(key); grants != resolved_.grants.end()) {
    for (const CommandGrant& grant : grants->second) {
      const bool window_matches = std::ranges::any_of(grant.window_patterns, [&](const std::string& pattern) {
        return glob_match(pattern, origin.window_label);
      });
      if (window_matches) return {};
    }
  }
  return make_error(ErrorKind::denied, not_allowed_message(key));
}

std::vector<std::string> AccessControl::granted_application_commands() const {
  std::vector<std::string> commands;
  for (const auto& [key, grants] : resolved_.grants) {
    if (!parse_command_key(key).family) commands.push_back(key);
  }
  return commands;
}

std::vector<std::string> AccessControl::granted_plugin_commands(std::string_view family) const {
  std::vector<std::string> commands;
  for (const auto& [key, grants] : resolved_.grants) {
    // An application command has no family, and an empty optional equals no text, not even an
    // empty `family`. Keys of one family share their prefix, so map order is already command
    // order.
    if (const CommandKey parts = parse_command_key(key); parts.family == family) {
      commands.emplace_back(parts.command);
    }
  }
  return commands;
}

std::vector<std::string> AccessControl::granted_plugin_families() const {
  // The set folds the many keys of one family into a single name.
  std::set<std::string, std::less<>> families;
  for (const auto& [key, grants] : resolved_.grants) {
    if (const auto family = parse_command_key(key).family) families.emplace(*family);
  }
  return {families.begin(), families.end()};
}

}  // namespace velkora::platform
