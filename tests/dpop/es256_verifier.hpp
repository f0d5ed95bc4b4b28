#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dpop/signing_key.hpp"

namespace velkora::dpop::testing {

// Botan's ECDSA verifier (P-256, SHA-256, R || S), separate from the signing path under test.
// `point` is the SEC 1 encoding of the public key; a point that does not decode never verifies.
bool verify_es256(std::span<const std::uint8_t> point, std::span<const std::uint8_t> message,
                  std::span<const std::uint8_t> signature);
bool verify_es256(const PublicPoint& point, std::span<const std::uint8_t> message,
                  std::span<const std::uint8_t> signature);

// The same check over a ready 32-byte digest rather than a message.
bool verify_es256_digest(const PublicPoint& point, std::span<const std::uint8_t> digest,
                         std::span<const std::uint8_t> signature);

struct DecodedJws {
  std::string header_text;
  std::string payload_text;
  std::vector<std::uint8_t> signature;
  std::string signing_input;
};

// Splits a compact JWS into its three parts and decodes each strictly; nullopt when it is not of that form.
std::optional<DecodedJws> decode_compact_jws(std::string_view jws);

// A compact JWS whose header says ES256, checked against the public JWK {x, y} given by the caller.
bool verify_compact_es256(std::string_view jws, const nlohmann::json& jwk);

std::span<const std::uint8_t> as_bytes(std::string_view text);

}  // namespace velkora::dpop::testing
