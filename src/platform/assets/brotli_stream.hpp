#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/assets/asset_bytes.hpp"

namespace velkora::platform {

// Decompresses one complete Brotli stream, 4,096 bytes in and out at a time, into a buffer whose first
// capacity is `expected_size` (it grows should the stream be longer); nothing when the bytes are not one
// complete stream.
std::optional<AssetBytes> decompress_brotli(std::span<const std::uint8_t> compressed,
                                            std::size_t expected_size);

}  // namespace velkora::platform
