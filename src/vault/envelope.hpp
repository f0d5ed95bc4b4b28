#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/result.hpp"

// The 7 bytes in front of the age file: magic "PARTI" and the format version as u16 little-endian.
namespace velkora::vault::envelope {

inline constexpr std::size_t kSize = 7;
inline constexpr std::uint16_t kVersion = 3;
// The smallest snapshot the reader considers; anything shorter is refused before decryption.
inline constexpr std::size_t kMinimumFileSize = 173;

std::vector<std::uint8_t> wrap(std::span<const std::uint8_t> age_file);

// The age file inside a snapshot, after the size, magic and version checks.
Result<std::span<const std::uint8_t>> unwrap(std::span<const std::uint8_t> snapshot);

}  // namespace velkora::vault::envelope
