/*
 * Moves work from other threads onto the loop of GLib's default main context: one function boxes
 * the callable and hands it over, and the other builds on it by blocking its caller until the
 * callable has run.
 */
#include "platform/main_thread.hpp"

#include <glib.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace velkora::platform {

void run_on_main(std::function<void()> fn) {
  auto* boxed = new std::function<void()>(std::move(fn));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void run_on_main_and_wait(const std::function<void()>& fn) {
  struct Done {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };
  // Shared with the queued call, which may still be inside the unlock when the waiter returns.
  auto done = std::make_shared<Done>();
  run_on_main([&fn, done] {
    fn();
    std::lock_guard lock(done->mutex);
    done->done = true;
    done->cv.notify_one();
  });
  std::unique_lock lock(done->mutex);
  done->cv.wait(lock, [&] { return done->done; });
}

}  // namespace velkora::platform
