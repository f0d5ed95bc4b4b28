#pragma once

#include <cstring>
#include <string>
#include <system_error>

namespace velkora::base {

// The operating system's description of an error number, as the program reports every system error.
inline std::string os_error_text(int error) {
  return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

// The same for an error that the standard library reports as a code of the system's numbers.
inline std::string os_error_text(const std::error_code& error) { return os_error_text(error.value()); }

}  // namespace velkora::base
