#pragma once

#include <functional>

namespace velkora::platform {

// Queues `fn` to run on the main thread's event loop.
void run_on_main(std::function<void()> fn);

// Runs `fn` on the main thread and waits for it; for worker tasks that need a GTK call (a dialog).
// Must not be called from the main thread itself.
void run_on_main_and_wait(const std::function<void()>& fn);

}  // namespace velkora::platform
