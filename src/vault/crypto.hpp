#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/result.hpp"
#include "base/secret_memory.hpp"

// Thin wrappers over the primitives of the snapshot format, so the format code reads as the format.
namespace velkora::vault::crypto {

inline constexpr std::size_t kAeadKeySize = 32;
inline constexpr std::size_t kAeadNonceSize = 12;
inline constexpr std::size_t kAeadTagSize = 16;

void random_bytes(std::span<std::uint8_t> out);

base::SecretArray<32> hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);
base::SecretArray<64> hmac_sha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

// HKDF-SHA-256 (RFC 5869) with a 32-byte output, the only length the format uses.
base::SecretArray<32> hkdf_sha256(std::span<const std::uint8_t> ikm, std::span<const std::uint8_t> salt,
                                  std::span<const std::uint8_t> info);

// scrypt (RFC 7914) with N = 2^log_n and a 32-byte output.
Result<base::SecretBytes> scrypt(std::span<const std::uint8_t> passphrase, std::span<const std::uint8_t> salt,
                                 unsigned log_n, std::size_t r, std::size_t p);

// ChaCha20-Poly1305 (RFC 8439) without associated data; `out` receives ciphertext then the 16-byte tag.
void aead_seal(std::span<const std::uint8_t, kAeadKeySize> key,
               std::span<const std::uint8_t, kAeadNonceSize> nonce, std::span<const std::uint8_t> plaintext,
               std::uint8_t* out);
// Returns false when the tag does not verify; `out` (ciphertext size - 16 bytes) is then left wiped.
bool aead_open(std::span<const std::uint8_t, kAeadKeySize> key,
               std::span<const std::uint8_t, kAeadNonceSize> nonce, std::span<const std::uint8_t> sealed,
               std::uint8_t* out);

}  // namespace velkora::vault::crypto
