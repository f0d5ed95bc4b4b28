#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace velkora::platform {

// The only named set a manifest may have.
inline constexpr std::string_view kDefaultSetIdentifier = "default";

struct Permission {
  std::string identifier;
  std::vector<std::string> allow;  // command names
  std::vector<std::string> deny;
};

// An ordered list of permission references. A bare identifier names a permission or set of the manifest that
// holds the list; "<manifest key>:<identifier>" names one of another manifest.
struct PermissionSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> permissions;
};

// The permissions of one command family.
struct PermissionManifest {
  std::string key;
  std::map<std::string, Permission, std::less<>> permissions;
  std::optional<PermissionSet> default_set;
};

// What the pages that the program serves itself may call in the windows whose labels match `windows` (glob
// patterns). Bare references in `permissions` name permissions or sets of the application's manifest.
struct Capability {
  std::string identifier;
  std::string description;
  std::vector<std::string> windows;
  std::vector<std::string> permissions;
};

// Both readers are strict: unknown members, missing members and repeated identifiers are errors, so a typing
// mistake in a catalogue cannot silently drop or widen a grant.
Result<PermissionManifest> parse_permission_manifest(std::string_view json_text);
Result<Capability> parse_capability(std::string_view json_text);

}  // namespace velkora::platform
