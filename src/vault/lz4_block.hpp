#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/result.hpp"
#include "base/secret_memory.hpp"

// One raw LZ4 block: no frame, no checksum, no stored uncompressed size.
namespace velkora::vault::lz4_block {

inline constexpr std::string_view kUnexpectedEnd = "Unexpected End";
inline constexpr std::string_view kInvalidDuplicate = "Invalid Duplicate";

Result<base::SecretBytes> compress(std::span<const std::uint8_t> input);

// Decodes until the input is used up; fails with kUnexpectedEnd or kInvalidDuplicate.
Result<base::SecretBytes> decompress(std::span<const std::uint8_t> block);

}  // namespace velkora::vault::lz4_block
