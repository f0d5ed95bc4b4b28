#pragma once

#include <cstddef>
#include <string>

namespace velkora::auth {

// `byte_count` bytes from the operating system's random source, base64url without padding.
std::string random_base64url(std::size_t byte_count);

}  // namespace velkora::auth
