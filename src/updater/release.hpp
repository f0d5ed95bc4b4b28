#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/result.hpp"
#include "base/semver.hpp"
#include "updater/rfc3339.hpp"
#include "url/url.hpp"

namespace velkora::updater {

// The names a build goes by in manifest addresses and platform keys.
struct UpdateTarget {
  std::string os;
  std::string arch;
  std::string bundle_type;
};

// This build: "linux", its processor architecture, "app".
UpdateTarget this_build_target();

// The platform keys a manifest is searched for, most specific first: "<os>-<arch>-<bundle>", "<os>-<arch>".
std::vector<std::string> platform_keys(const UpdateTarget& target);

// Where a package is and its signature (Base64 of a minisign signature file).
struct ReleasePackage {
  url::Url url;
  std::string signature;
};

using PlatformPackages = std::map<std::string, ReleasePackage, std::less<>>;

// A release as the manifest describes it.
struct Release {
  base::SemVer version;
  std::optional<std::string> notes;
  std::optional<Timestamp> pub_date;
  // The `platforms` map, or, without one, the top-level package of every platform.
  std::variant<PlatformPackages, ReleasePackage> packages;
  nlohmann::json raw;  // the manifest as received
};

// Reads a manifest object. Errors: a missing or mistyped field, a version, date or URL that does not parse,
// a top-level `url` or `signature` missing when there is no `platforms` map.
Result<Release> read_release(const nlohmann::json& manifest);

// The package for `target`: the top-level one, else the first platform key present. Error: no key present.
Result<ReleasePackage> release_package(const Release& release, const UpdateTarget& target);

}  // namespace velkora::updater
