/*
 * Grows and hands over the malloc block behind a decompressed file. `extend` reserves space at the
 * end, and `release` gives the block away and resets the counters.
 */
#include "platform/assets/asset_bytes.hpp"

#include <algorithm>
#include <new>

namespace velkora::platform {
namespace {

std::uint8_t* reallocate(std::uint8_t* block, std::size_t capacity) {
  // At least one byte is requested, because realloc may return null for size zero, which would
  // look like exhausted memory.
  auto* grown = static_cast<std::uint8_t*>(std::realloc(block, std::max<std::size_t>(capacity, 1)));
  if (grown == nullptr) throw std::bad_alloc();
  return grown;
}

}  // namespace

AssetBytes::AssetBytes(std::size_t capacity) : block_(reallocate(nullptr, capacity)), capacity_(capacity) {}

std::uint8_t* AssetBytes::extend(std::size_t count) {
  if (size_ + count > capacity_) {
    const std::size_t capacity = std::max(2 * capacity_, size_ + count);
    std::uint8_t* grown = reallocate(block_.get(), capacity);
    static_cast<void>(block_.release());  // realloc has taken the old block over
    block_.reset(grown);
    capacity_ = capacity;
  }
  std::uint8_t* start = block_.get() + size_;
  size_ += count;
  return start;
}

std::uint8_t* AssetBytes::release() {
  size_ = 0;
  capacity_ = 0;
  return block_.release();
}

}  // namespace velkora::platform
