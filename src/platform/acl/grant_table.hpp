#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "platform/acl/permission_manifest.hpp"

namespace velkora::platform {

// Permission to call one command from a page that the program serves itself, in a window whose label matches
// one of the glob patterns. Pages of other origins have no grants.
struct CommandGrant {
  std::vector<std::string> window_patterns;

  bool operator==(const CommandGrant&) const = default;
};

// Command key -> its grants.
using CommandGrantTable = std::map<std::string, std::vector<CommandGrant>, std::less<>>;

// A capability resolved into concrete command keys.
struct ResolvedPermissions {
  CommandGrantTable grants;
  std::set<std::string, std::less<>> denied;
};

// Expands the capability's references through permissions and sets (sets may name sets of other manifests)
// into one grant per allowed command key; denied commands are collected apart. Errors: unknown manifest,
// permission or set; a set that includes itself; a manifest key given twice.
Result<ResolvedPermissions> resolve_capability(const std::vector<PermissionManifest>& manifests,
                                               const Capability& capability);

}  // namespace velkora::platform
