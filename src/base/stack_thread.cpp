/*
 * Starts a pthread directly, because std::thread has no setting for the stack size, and blocks
 * until it ends.
 */
#include "base/stack_thread.hpp"

#include <pthread.h>

#include <string>

#include "base/os_error.hpp"

namespace velkora::base {

Status run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& fn) {
  pthread_attr_t attributes;
  if (const int rc = pthread_attr_init(&attributes); rc != 0)
    return make_error(ErrorKind::system, os_error_text(rc));
  // A size the system refuses skips the creation and reaches the same error return.
  int rc = pthread_attr_setstacksize(&attributes, stack_bytes);
  pthread_t thread{};
  if (rc == 0) {
    // The thread gets only the address of fn, which stays valid because the join comes before the
    // return.
    rc = pthread_create(
        &thread, &attributes,
        [](void* data) -> void* {
          (*static_cast<const std::function<void()>*>(data))();
          return nullptr;
        },
        const_cast<std::function<void()>*>(&fn));
  }
  pthread_attr_destroy(&attributes);
  if (rc != 0) return make_error(ErrorKind::system, os_error_text(rc));
  pthread_join(thread, nullptr);
  return {};
}

}  // namespace velkora::base
