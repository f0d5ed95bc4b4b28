#pragma once

#include <string>

namespace velkora::testing {

// A stream connection to the Unix socket at `path`, or -1 with errno set.
int connect_unix_socket(const std::string& path);

// Leaves a socket file at `path` that nothing listens on, as a process that crashed does. False with errno
// set when it cannot be made.
bool leave_stale_socket(const std::string& path);

}  // namespace velkora::testing
