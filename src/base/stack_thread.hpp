#pragma once

#include <cstddef>
#include <functional>

#include "base/result.hpp"

namespace velkora::base {

// Runs `fn` on a new thread with the given stack size and waits for it to finish.
// Fails only when the thread cannot be created.
Status run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& fn);

}  // namespace velkora::base
