/*
 * Orders sign-outs against token storage with one process-wide mutex, held as long as a
 * SignOutOrder lives, and a counter beside it.
 */
#include "auth/sign_out_order.hpp"

#include <atomic>

namespace velkora::auth {
namespace {

std::mutex& order_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Atomic because sign_outs_so_far reads it without the mutex.
std::atomic<std::uint64_t> sign_out_count{0};

}  // namespace

SignOutOrder::SignOutOrder() : lock_(order_mutex()) {}

std::uint64_t SignOutOrder::sign_outs() const { return sign_out_count.load(); }

void SignOutOrder::count_sign_out() { sign_out_count.fetch_add(1); }

std::uint64_t SignOutOrder::sign_outs_so_far() { return sign_out_count.load(); }

}  // namespace velkora::auth
