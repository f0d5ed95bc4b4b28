#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/acl/grant_table.hpp"
#include "platform/acl/permission_manifest.hpp"

namespace velkora::platform {

// The bridge's own command that hands a page the queued data of a channel that a granted command opened.
inline constexpr std::string_view kChannelFetchCommand = "plugin:channel|fetch";

// Who is calling. `is_local`: the call comes from the main frame and the page belongs to kLocalOrigin (see
// is_local_origin); every other page is remote.
struct CallOrigin {
  bool is_local = false;
  std::string_view window_label;
};

// The answers of the bridge around the check; the dispatcher sends the last two after the check has passed.
std::string not_allowed_message(std::string_view key);
std::string command_not_found_message(std::string_view key);
std::string plugin_not_found_message(std::string_view family);

// Decides, before any handler runs, whether a page may call a command. Immutable once built, so any thread
// may consult it without a lock.
class AccessControl {
 public:
  static Result<AccessControl> build(std::vector<PermissionManifest> manifests, const Capability& capability);

  // Passes or refuses with not_allowed_message(key).
  Status check(std::string_view key, const CallOrigin& origin) const;

  // Sorted command names; the handlers of each family answer exactly these.
  std::vector<std::string> granted_application_commands() const;
  std::vector<std::string> granted_plugin_commands(std::string_view family) const;
  std::vector<std::string> granted_plugin_families() const;

  const std::vector<PermissionManifest>& manifests() const { return manifests_; }
  const CommandGrantTable& grants() const { return resolved_.grants; }
  const std::set<std::string, std::less<>>& denied() const { return resolved_.denied; }

 private:
  AccessControl(std::vector<PermissionManifest> manifests, ResolvedPermissions resolved)
      : manifests_(std::move(manifests)), resolved_(std::move(resolved)) {}

  std::vector<PermissionManifest> manifests_;
  ResolvedPermissions resolved_;
};

// The program's authority, made from the catalogues and the capability compiled in from config/permissions.
Result<AccessControl> builtin_access_control();

}  // namespace velkora::platform
