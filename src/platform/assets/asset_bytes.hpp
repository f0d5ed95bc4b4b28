#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace velkora::platform {

// A decompressed file in one malloc block: growth reallocates in place where the heap allows (a vector would
// copy on every doubling), and a consumer such as GBytes can take the block over and free() it.
class AssetBytes {
 public:
  AssetBytes() = default;
  explicit AssetBytes(std::size_t capacity);

  const std::uint8_t* data() const { return block_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size_; }
  std::span<const std::uint8_t> bytes() const { return {data(), size_}; }

  // Appends `count` unwritten bytes (at least doubling the capacity when full) and returns where they start.
  std::uint8_t* extend(std::size_t count);
  // Removes the last `count` bytes.
  void drop_back(std::size_t count) { size_ -= count; }
  // Hands the block over, to be released with std::free; this object is empty afterwards.
  std::uint8_t* release();

 private:
  struct Free {
    void operator()(std::uint8_t* block) const { std::free(block); }
  };
  std::unique_ptr<std::uint8_t, Free> block_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace velkora::platform
