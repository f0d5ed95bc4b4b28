#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/result.hpp"

namespace velkora::dpop {

inline constexpr std::size_t kPrivateKeyBytes = 32;
inline constexpr std::size_t kCoordinateBytes = 32;
inline constexpr std::size_t kSignatureBytes = 64;

inline constexpr const char* kInvalidStoredKey = "Stored DPoP key is invalid";
// Prefix of the failures that the random source or the signature computation may report in abnormal
// conditions.
inline constexpr const char* kSigningFailed = "Failed to sign DPoP proof: ";

// The public point's affine coordinates, big-endian with leading zero bytes kept.
struct PublicPoint {
  std::array<std::uint8_t, kCoordinateBytes> x{};
  std::array<std::uint8_t, kCoordinateBytes> y{};
};

// ES256 signature: R followed by S, each 32 bytes big-endian.
using Es256Signature = std::array<std::uint8_t, kSignatureBytes>;

namespace detail {
struct KeyState;
}

// A P-256 ECDSA key. The private scalar sits in guarded memory next to the public point, which is computed
// once. Copies share that memory; it is wiped when the last copy goes. Safe to use from several threads at
// once.
class SigningKey {
 public:
  const PublicPoint& public_point() const;

  // The private scalar, 32 bytes big-endian: the form the vault stores.
  void export_private_bytes(std::span<std::uint8_t, kPrivateKeyBytes> out) const;

  // Whether `stored`, read as signing_key_from_bytes reads it, is this key's scalar; in constant time.
  bool holds(std::span<const std::uint8_t> stored) const;

  // ES256 over `message`: SHA-256, the per-signature secret of RFC 6979 (HMAC-SHA-256), R || S.
  Result<Es256Signature> sign_es256(std::span<const std::uint8_t> message) const;

 private:
  explicit SigningKey(std::shared_ptr<detail::KeyState> state);

  std::shared_ptr<detail::KeyState> state_;

  friend Result<SigningKey> signing_key_from_bytes(std::span<const std::uint8_t> bytes);
  friend Result<SigningKey> generate_signing_key();
};

// 32 bytes, or 24 to 31 read as if zero bytes were prepended; the big-endian value must satisfy 1 <= d < n.
Result<SigningKey> signing_key_from_bytes(std::span<const std::uint8_t> bytes);

// A fresh key from the operating system's random source.
Result<SigningKey> generate_signing_key();

}  // namespace velkora::dpop
