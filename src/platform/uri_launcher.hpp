#pragma once

#include <functional>
#include <string>

#include "base/result.hpp"

namespace velkora::platform {

// Hands a URI to the desktop's default program for its scheme (through the desktop portal where the program
// runs sandboxed) without waiting for that program: only its start is awaited, on the event loop. Call on the
// main thread; `done` runs there with the outcome (the error is the desktop's description).
void launch_default_handler(const std::string& uri, std::function<void(Status)> done);

}  // namespace velkora::platform
