/*
 * Prints messages as lines on stderr behind an environment check; the variable's presence decides,
 * so an empty value also turns it on.
 */
#include "base/log.hpp"

#include <cstdio>
#include <cstdlib>

namespace velkora::base {

bool debug_enabled() {
  static const bool enabled = std::getenv("VELKORA_DEBUG") != nullptr;
  return enabled;
}

void debug_log(std::string_view message) {
  if (!debug_enabled()) return;
  std::fprintf(stderr, "[debug] %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace velkora::base
