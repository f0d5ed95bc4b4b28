#pragma once

#include <cstdint>

#include "base/semver.hpp"

namespace velkora::shell {

// The build number of a release: the first dot-separated piece of its build metadata; 0 when there is none.
std::uint64_t desktop_build_number(const base::SemVer& version);

// Whether the offered release is to be installed: a greater version, or the same version with a greater
// build.
bool is_newer_release(const base::SemVer& running, const base::SemVer& offered);

}  // namespace velkora::shell
