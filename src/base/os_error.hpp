#pragma once

#include <cstring>
#include <string>

namespace velkora::base {

// The operating system's description of an error number, as the program reports it.
inline std::string os_error_text(int error) {
  return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

}  // namespace velkora::base
