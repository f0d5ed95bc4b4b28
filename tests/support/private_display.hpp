#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace velkora::testing {

// An X display of the test's own (Xvfb on the first free display number), made the process's DISPLAY for
// it and every child started afterwards. The input focus is per display, so windows of tests that run at
// the same time cannot take it from each other.
class PrivateDisplay {
 public:
  PrivateDisplay() = default;
  ~PrivateDisplay();  // ends the server
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // Starts the server and waits (bounded) until it accepts clients; the answer is why it could not.
  // Start it before entering a private /tmp: the server finds a free display number by the lock files in
  // /tmp, and behind a private one it would take a number in use and answer for another server's clients.
  std::optional<std::string> start();

 private:
  pid_t pid_ = -1;
};

}  // namespace velkora::testing
