#pragma once

#include <string_view>

namespace velkora::base {

// Developer diagnostics go to stderr only when VELKORA_DEBUG is set (read once per process).
bool debug_enabled();
void debug_log(std::string_view message);

}  // namespace velkora::base
