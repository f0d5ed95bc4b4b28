#pragma once

#include <optional>
#include <string>

namespace velkora::testing {

// Moves the calling process, and every child it starts afterwards, into a mount namespace of its own with an
// empty tmpfs on /tmp: the program's single-instance socket, which sits at a fixed path there, then meets no
// other running copy. What the test needs from the old /tmp stays reachable at the same paths: the X display
// (its socket folder and the authority file) and the checkout and build trees, which may themselves lie under
// /tmp. Needs root and a single-threaded caller; the answer is why it could not be done, for a skip.
std::optional<std::string> enter_private_tmp();

}  // namespace velkora::testing
