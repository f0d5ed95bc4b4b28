#pragma once

#include <optional>
#include <string>

namespace velkora::testing {

// Moves the calling process, and every child it starts afterwards, into a mount namespace of its own with an
// empty tmpfs on /tmp: the program's single-instance socket, which sits at a fixed path there, then meets no
// other running copy. The X display stays reachable (its socket folder and the authority file are carried
// over). Needs root and a single-threaded caller; the answer is why it could not be done, for a skip.
std::optional<std::string> enter_private_tmp();

}  // namespace velkora::testing
