/*
 * Keeps secret bytes in libsodium's guarded heap and hands out wiping copies of them. Both
 * factories end in filled_by, which allocates, lets the callback write and only then lowers the
 * page protection; read lifts that protection for the time of the copy when the access mode asks
 * for it. A single raw pointer owns the block: moves pass it on, release gives it back, and null
 * stands for the empty secret.
 */
#include "base/secret_memory.hpp"

#include <sodium.h>

#include <cstring>
#include <utility>

namespace velkora::base {

Status init_sodium() {
  if (sodium_init() < 0) return make_error("libsodium could not be initialised");
  return {};
}

void wipe(void* data, std::size_t size) noexcept {
  if (data != nullptr && size != 0) sodium_memzero(data, size);
}

Result<GuardedBytes> GuardedBytes::copy_of(std::span<const std::uint8_t> bytes, Access access) {
  return filled_by(bytes.size(), access, [bytes](std::span<std::uint8_t> out) {
    std::memcpy(out.data(), bytes.data(), bytes.size());
  });
}

Result<GuardedBytes> GuardedBytes::filled_by(std::size_t size, Access access,
                                             const std::function<void(std::span<std::uint8_t>)>& fill) {
  GuardedBytes guarded;
  guarded.access_ = access;
  // An empty secret takes no allocation: data_ stays null, and read answers an empty vector.
  if (size == 0) return guarded;
  VELKORA_TRY(init_sodium());
  // Owned by guarded at once, so the failure returns below and an exception from fill free the
  // block through the destructor.
  guarded.data_ = sodium_malloc(size);
  if (guarded.data_ == nullptr) return make_error("guarded memory could not be allocated");
  guarded.size_ = size;
  fill(std::span(static_cast<std::uint8_t*>(guarded.data_), size));
  const int protected_ = access == Access::kReadOnly ? sodium_mprotect_readonly(guarded.data_)
                                                     : sodium_mprotect_noaccess(guarded.data_);
  if (protected_ != 0) return make_error("guarded memory could not be protected");
  return guarded;
}

GuardedBytes::GuardedBytes(GuardedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      access_(other.access_) {}

GuardedBytes& GuardedBytes::operator=(GuardedBytes&& other) noexcept {
  // Without this test a self-move would free the block and lose the secret.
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
  if (locked && sodium_mprotect_readonly(data_) != 0) {
    return make_error("guarded memory could not be unlocked for reading");
  }
  const auto* begin = static_cast<const std::uint8_t*>(data_);
  SecretBytes copy(begin, begin + size_);
  // The protection belongs to the block, not to the caller, so a second reader still copying would
  // lose access here. On failure the copy is dropped, and its allocator wipes it.
  if (locked && sodium_mprotect_noaccess(data_) != 0)
    return make_error("guarded memory could not be protected");
  return copy;
}

}  // namespace velkora::base
