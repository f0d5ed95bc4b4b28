/*
 * Keeps secret bytes in libsodium's guarded heap and hands out short-lived copies.
 * GuardedBytes::copy_of fills an allocation and then restricts its pages according to the access
 * mode; read() opens a locked allocation just long enough to copy it. Each object owns its
 * allocation alone, and a null data_ with size 0 stands for empty content.
 */
#include "vault/secret_memory.hpp"

#include <sodium.h>

#include <cstring>
#include <utility>

namespace velkora::vault {

// sodium_init returns 1 when the library is already initialised, so only negative values are
// failures and repeated calls are fine.
Status init_sodium() {
  if (sodium_init() < 0) return make_error("libsodium could not be initialised");
  return {};
}

void wipe(void* data, std::size_t size) noexcept {
  if (data != nullptr && size != 0) sodium_memzero(data, size);
}

Result<GuardedBytes> GuardedBytes::copy_of(std::span<const std::uint8_t> bytes, Access access) {
  GuardedBytes guarded;
  guarded.access_ = access;
  if (bytes.empty()) return guarded;
  if (Status ready = init_sodium(); !ready) return make_error(ready.error());
  guarded.data_ = sodium_malloc(bytes.size());
  if (guarded.data_ == nullptr) return make_error("guarded memory could not be allocated");
  guarded.size_ = bytes.size();
  std::memcpy(guarded.data_, bytes.data(), bytes.size());
  const int protected_ = access == Access::kReadOnly ? sodium_mprotect_readonly(guarded.data_)
                                                     : sodium_mprotect_noaccess(guarded.data_);
  // On this path the destructor of `guarded` frees the allocation.
  if (protected_ != 0) return make_error("guarded memory could not be protected");
  return guarded;
}

GuardedBytes::GuardedBytes(GuardedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      access_(other.access_) {}

GuardedBytes& GuardedBytes::operator=(GuardedBytes&& other) noexcept {
  // Without this test a self-move would free the very memory it is about to take over.
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    access_ = other.access_;
  }
  return *this;
}

GuardedBytes::~GuardedBytes() { release(); }

void GuardedBytes::release() noexcept {
  // sodium_free lifts the protection, checks the canary and wipes before unmapping.
  if (data_ != nullptr) sodium_free(data_);
  data_ = nullptr;
  size_ = 0;
}

Result<SecretBytes> GuardedBytes::read() const {
  if (data_ == nullptr) return SecretBytes{};
  const bool locked = access_ == Access::kLockedBetweenReads;
  // The pages are made readable, copied and locked again, so although read() is const, calls on
  // one locked object must not overlap.
  if (locked && sodium_mprotect_readonly(data_) != 0) {
    return make_error("guarded memory could not be unlocked for reading");
  }
  const auto* begin = static_cast<const std::uint8_t*>(data_);
  SecretBytes copy(begin, begin + size_);
  if (locked && sodium_mprotect_noaccess(data_) != 0)
    return make_error("guarded memory could not be protected");
  return copy;
}

}  // namespace velkora::vault
