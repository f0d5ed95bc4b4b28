#pragma once

#include <array>
#include <cstdint>

#include "base/result.hpp"
#include "dpop/rfc6979.hpp"
#include "dpop/signing_key.hpp"

// ECDSA on P-256 with the scalar in the caller's memory: k * G runs in OpenSSL's constant-time P-256 code
// with its precomputed table, the arithmetic modulo the group order in GMP's side-channel-silent mpn_sec
// functions.
namespace velkora::dpop {

// The group order n, big-endian.
inline constexpr std::array<std::uint8_t, 32> kP256Order = {
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xBC, 0xE6, 0xFA, 0xAD, 0xA7, 0x17, 0x9E, 0x84, 0xF3, 0xB9, 0xCA, 0xC2, 0xFC, 0x63, 0x25, 0x51};

// scalar * G in affine coordinates; the scalar must satisfy 1 <= scalar < n.
Result<PublicPoint> p256_public_point(Bytes32 scalar);

// The ES256 signature R || S of a SHA-256 digest, its per-signature secret from RFC 6979; 1 <= scalar < n.
Result<Es256Signature> p256_sign_digest(Bytes32 scalar, Bytes32 digest);

}  // namespace velkora::dpop
