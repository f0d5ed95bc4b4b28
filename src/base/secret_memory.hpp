#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/result.hpp"

namespace velkora::base {

// Makes libsodium usable (idempotent, thread-safe); every entry point that uses it calls this first.
Status init_sodium();

// Wipes every block it hands back, so plaintext copies of secrets do not linger on the heap.
void wipe(void* data, std::size_t size) noexcept;

template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() noexcept = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
  T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept {
    wipe(p, n * sizeof(T));
    std::allocator<T>{}.deallocate(p, n);
  }
  template <class U>
  bool operator==(const WipingAllocator<U>&) const noexcept {
    return true;
  }
};

// Transient secret bytes: decrypted payloads, serialised state, values handed to callers.
using SecretBytes = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

inline SecretBytes secret_copy(std::span<const std::uint8_t> bytes) {
  return SecretBytes(bytes.begin(), bytes.end());
}

// A fixed-size key on the stack that is wiped when it goes out of scope.
template <std::size_t N>
struct SecretArray {
  std::array<std::uint8_t, N> bytes{};
  SecretArray() = default;
  SecretArray(SecretArray&& other) noexcept : bytes(other.bytes) { wipe(other.bytes.data(), N); }
  SecretArray(const SecretArray&) = delete;
  SecretArray& operator=(const SecretArray&) = delete;
  ~SecretArray() { wipe(bytes.data(), N); }
  std::uint8_t* data() { return bytes.data(); }
  const std::uint8_t* data() const { return bytes.data(); }
  static constexpr std::size_t size() { return N; }
  std::span<std::uint8_t, N> span() { return bytes; }
  std::span<const std::uint8_t, N> span() const { return bytes; }
};

// A long-lived secret in its own guarded allocation (guard pages, canary, locked in RAM, wiped when freed),
// write-protected once filled. Not for concurrent use: the owner serialises access.
class GuardedBytes {
 public:
  enum class Access {
    // Unreadable except while read() copies it out (two mprotect calls, about 2 µs): for rarely used keys.
    kLockedBetweenReads,
    // Readable in place: for values read on hot paths.
    kReadOnly,
  };

  GuardedBytes() = default;
  static Result<GuardedBytes> copy_of(std::span<const std::uint8_t> bytes, Access access);
  // `size` bytes written in place by `fill` before the protection is applied, so the secret never exists
  // outside guarded memory. What `fill` throws passes through, and nothing is kept.
  static Result<GuardedBytes> filled_by(std::size_t size, Access access,
                                        const std::function<void(std::span<std::uint8_t>)>& fill);
  GuardedBytes(GuardedBytes&& other) noexcept;
  GuardedBytes& operator=(GuardedBytes&& other) noexcept;
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  ~GuardedBytes();

  std::size_t size() const { return size_; }
  Result<SecretBytes> read() const;
  // The bytes where they are: only for Access::kReadOnly, whose memory stays readable.
  std::span<const std::uint8_t> bytes() const { return {static_cast<const std::uint8_t*>(data_), size_}; }

 private:
  void release() noexcept;

  void* data_ = nullptr;
  std::size_t size_ = 0;
  Access access_ = Access::kReadOnly;
};

}  // namespace velkora::base
