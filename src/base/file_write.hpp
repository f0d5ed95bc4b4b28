#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "base/result.hpp"

namespace velkora::base {

// Writes all of `bytes` to `fd`, again after interruptions. Answers the error number of a failure (EIO when
// the system wrote nothing without saying why), or 0.
int write_all(int fd, std::span<const std::uint8_t> bytes);

// Creates the file with `mode` (less the umask) or replaces its contents with `bytes`. Errors: the
// os_error_text of the call that failed; a failed write may leave part of the bytes behind.
Status write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode);

}  // namespace velkora::base
