/*
 * Supplies the tests with a known P-256 key, its public coordinates and the helpers that turn hex
 * text into bytes or a signing key.
 */
#pragma once

#include <botan/hex.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "dpop/signing_key.hpp"

namespace velkora::dpop::testing {

// RFC 6979 A.2.5: the P-256 example key and its public point (x, y in base64url).
inline constexpr std::string_view kRfc6979Scalar =
    "C9AFA9D845BA75166B5C215767B1D6934E50C3DB36E89B127B8A622B120F6721";
// A coordinate has 32 bytes, which gives 43 base64url characters without padding.
inline constexpr std::string_view kRfc6979X = "YP7UuiVanTHJYet0xjVtaMBJuJI7Yfps5mliLmDyn7Y";
inline constexpr std::string_view kRfc6979Y = "eQP-EAi4vJmkGunpVii8ZPLxsgwtfp9Rd6PClNRGIpk";

inline std::vector<std::uint8_t> hex_bytes(std::string_view hex) {
  return Botan::hex_decode(std::string(hex));
}

inline SigningKey key_from_hex(std::string_view hex) {
  // A refused key is reported with its hex text before the value is taken.
  auto key = signing_key_from_bytes(hex_bytes(hex));
  if (!key) ADD_FAILURE() << "key " << hex << ": " << key.error();
  return std::move(key).value();
}

}  // namespace velkora::dpop::testing
