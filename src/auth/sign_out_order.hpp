#pragma once

#include <cstdint>
#include <mutex>

namespace velkora::auth {

// Keeps a refresh that was in flight during a sign-out from storing its tokens afterwards: sign-outs are
// counted, and a refresh stores only while holding this lock and only when the count is still the one it
// started with. The lock is never held across a network request.
class SignOutOrder {
 public:
  SignOutOrder();

  std::uint64_t sign_outs() const;
  void count_sign_out();

  // The count, read without the lock, at the start of a refresh.
  static std::uint64_t sign_outs_so_far();

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace velkora::auth
