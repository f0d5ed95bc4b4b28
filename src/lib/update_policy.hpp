#pragma once

#include <cstdint>

#include "platform/semver.hpp"

namespace velkora::lib {

// The build number of a release: the first dot-separated piece of its build metadata; 0 when there is none.
std::uint64_t desktop_build_number(const platform::SemVer& version);

// Whether the offered release is to be installed: a greater version, or the same version with a greater build.
bool is_newer_release(const platform::SemVer& running, const platform::SemVer& offered);

}  // namespace velkora::lib
