#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/result.hpp"
#include "base/secret_memory.hpp"

// age's STREAM: ChaCha20-Poly1305 over 64 KiB chunks, nonce = 11-byte big-endian chunk counter + last-chunk
// flag.
namespace velkora::vault::stream {

inline constexpr std::size_t kChunkSize = 65536;

std::vector<std::uint8_t> encrypt(std::span<const std::uint8_t, 32> payload_key,
                                  std::span<const std::uint8_t> plaintext);

// All or nothing: no plaintext is released unless every chunk verifies and the chunk layout is one STREAM
// allows.
Result<base::SecretBytes> decrypt(std::span<const std::uint8_t, 32> payload_key,
                                  std::span<const std::uint8_t> ciphertext);

}  // namespace velkora::vault::stream
