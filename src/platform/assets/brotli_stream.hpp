#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/assets/asset_bytes.hpp"

namespace velkora::platform {

// Decompresses one complete Brotli stream, 4,096 bytes in and out at a time, into a buffer that starts at the
// compressed size; nothing when the bytes are not one (corrupt or cut short).
std::optional<AssetBytes> decompress_brotli(std::span<const std::uint8_t> compressed);

}  // namespace velkora::platform
