/*
 * Verifies ES256 signatures with Botan for the tests. The public functions bring their input to
 * one form, an encoded point with a message or digest, and leave the decision to a single helper
 * that answers false when Botan throws. For a compact JWS the text is split and decoded first,
 * then the header and the caller's JWK are checked, and only then is the signature verified.
 */
#include "es256_verifier.hpp"

#include <botan/ec_group.h>
#include <botan/ecdsa.h>
#include <botan/pubkey.h>

#include "base/base64.hpp"

namespace velkora::dpop::testing {

// The result points into the text, which must outlive it.
std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

namespace {

// `padding` "EMSA1(SHA-256)" hashes the message first, "Raw" takes it as the digest.
bool verify_with(std::span<const std::uint8_t> point, const char* padding,
                 std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature) {
  // Botan reports a point it cannot decode by throwing, and here that counts as a signature that
  // does not verify. IEEE_1363 selects the plain R || S form, not DER.
  try {
    const Botan::EC_Group group("secp256r1");
    const Botan::ECDSA_PublicKey key(group, group.OS2ECP(point.data(), point.size()));
    Botan::PK_Verifier verifier(key, padding, Botan::IEEE_1363);
    return verifier.verify_message(message.data(), message.size(), signature.data(), signature.size());
  } catch (const Botan::Exception&) {
    return false;
  }
}

// 0x04 marks an uncompressed point. With x and y of 32 bytes each, the result has 65 bytes.
std::vector<std::uint8_t> encoded_point(const PublicPoint& point) {
  std::vector<std::uint8_t> encoded{0x04};
  encoded.insert(encoded.end(), point.x.begin(), point.x.end());
  encoded.insert(encoded.end(), point.y.begin(), point.y.end());
  return encoded;
}

}  // namespace

bool verify_es256(std::span<const std::uint8_t> point, std::span<const std::uint8_t> message,
                  std::span<const std::uint8_t> signature) {
  return verify_with(point, "EMSA1(SHA-256)", message, signature);
}

bool verify_es256(const PublicPoint& point, std::span<const std::uint8_t> message,
                  std::span<const std::uint8_t> signature) {
  return verify_es256(encoded_point(point), message, signature);
}

bool verify_es256_digest(const PublicPoint& point, std::span<const std::uint8_t> digest,
                         std::span<const std::uint8_t> signature) {
  // "Raw" matters here: the hashing variant would digest the digest again and refuse a good
  // signature.
  return verify_with(encoded_point(point), "Raw", digest, signature);
}

std::optional<DecodedJws> decode_compact_jws(std::string_view jws) {
  const auto first = jws.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = jws.find('.', first + 1);
  // Exactly two dots are allowed. In "a.b.c" they stand at 1 and 3, so the payload is the one
  // character from position 2, and the signing input is the first three characters, "a.b".
  if (second == std::string_view::npos || jws.find('.', second + 1) != std::string_view::npos)
    return std::nullopt;
  const auto header = base::base64_decode(jws.substr(0, first), base::Base64Variant::url);
  const auto payload =
      base::base64_decode(jws.substr(first + 1, second - first - 1), base::Base64Variant::url);
  const auto signature = base::base64_decode(jws.substr(second + 1), base::Base64Variant::url);
  if (!header || !payload || !signature) return std::nullopt;
  // The signing input stays in its encoded spelling, because the signature covers those characters
  // and not the decoded JSON.
  return DecodedJws{std::string(header->begin(), header->end()),
                    std::string(payload->begin(), payload->end()), *signature,
                    std::string(jws.substr(0, second))};
}

bool verify_compact_es256(std::string_view jws, const nlohmann::json& jwk) {
  const auto decoded = decode_compact_jws(jws);
  if (!decoded) return false;
  // With exceptions turned off, text that is not JSON gives a discarded value, which the object
  // check below refuses.
  const auto header = nlohmann::json::parse(decoded->header_text, nullptr, false);
  if (!header.is_object() || header.value("alg", "") != "ES256") return false;
  if (jwk.value("kty", "") != "EC" || jwk.value("crv", "") != "P-256") return false;
  const auto x = base::base64_decode(jwk.value("x", ""), base::Base64Variant::url);
  const auto y = base::base64_decode(jwk.value("y", ""), base::Base64Variant::url);
  // The lengths must be settled before the copies below, which write into fixed arrays without a
  // bounds check.
  if (!x || !y || x->size() != kCoordinateBytes || y->size() != kCoordinateBytes) return false;
  PublicPoint point;
  std::copy(x->begin(), x->end(), point.x.begin());
  std::copy(y->begin(), y->end(), point.y.begin());
  return verify_es256(point, as_bytes(decoded->signing_input), decoded->signature);
}

}  // namespace velkora::dpop::testing
