/*
 * Carries a version's parts between parse_semver, which refuses malformed text, and the printing
 * methods.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace velkora::base {

// A semantic version "major.minor.patch[-pre][+build]".
struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre_release;
  std::string build_metadata;

  std::string short_version() const;  // "major.minor.patch"
  std::string to_string() const;
  // Build metadata counts too: 1.0.0+a and 1.0.0+b are unequal.
  bool operator==(const SemVer&) const = default;
};

Result<SemVer> parse_semver(std::string_view text);

}  // namespace velkora::base
