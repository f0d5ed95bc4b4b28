/*
 * Turns a provider's JSON key set into Botan public keys and checks JWS signatures with them.
 * Parsing keeps just the keys that can be built and drops the others one by one, so a single odd
 * entry does not cost the whole set. Verification then filters the kept keys by key id, algorithm
 * name, key type and curve, and tries those that fit in document order. The keys are not changed
 * after parsing, and copies of a set share them.
 */
#include "auth/json_web_keys.hpp"

#include <botan/bigint.h>
#include <botan/ec_group.h>
#include <botan/ecdsa.h>
#include <botan/pubkey.h>
#include <botan/rsa.h>

#include <array>
#include <exception>

#include "base/base64.hpp"

namespace velkora::auth {

// One usable key of a set. The curve stays empty for RSA, and read_key returns no key whose Botan
// object is null, so later code dereferences it without a test.
struct JsonWebKey {
  std::optional<std::string> kid;
  std::optional<std::string> alg;
  bool rsa = false;
  std::string curve;
  std::unique_ptr<Botan::Public_Key> key;
};

namespace {

using Json = nlohmann::json;

constexpr std::array<JwsAlgorithm, 6> kAlgorithms{{
    {"RS256", "SHA-256", true, ""},
    {"RS384", "SHA-384", true, ""},
    {"RS512", "SHA-512", true, ""},
    {"ES256", "SHA-256", false, "P-256"},
    {"ES384", "SHA-384", false, "P-384"},
    {"ES512", "SHA-512", false, "P-521"},
}};

struct Curve {
  std::string_view jwk_name;
  const char* botan_name;
  std::size_t coordinate_bytes;
};

// The last column is the field size rounded up to whole bytes: 521 bits need 66 bytes, since 65
// bytes hold only 520.
constexpr std::array<Curve, 3> kCurves{{
    {"P-256", "secp256r1", 32},
    {"P-384", "secp384r1", 48},
    {"P-521", "secp521r1", 66},
}};

const Curve* find_curve(std::string_view name) {
  for (const Curve& curve : kCurves) {
    if (curve.jwk_name == name) return &curve;
  }
  return nullptr;
}

// The pointer leads into the object itself, so it is valid only while the object lives unchanged.
const std::string* string_member(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

// A base64url member decoded as a big-endian unsigned integer.
std::optional<Botan::BigInt> integer_member(const Json& object, const char* name,
                                            std::size_t exact_bytes = 0) {
  const std::string* text = string_member(object, name);
  if (text == nullptr) return std::nullopt;
  const auto bytes = base::base64_decode(*text, base::Base64Variant::url);
  // An exact_bytes of 0 accepts any length except empty. Otherwise the length must match exactly,
  // leading zero bytes included, so a P-256 coordinate sent as 31 bytes is refused.
  if (!bytes || bytes->empty() || (exact_bytes != 0 && bytes->size() != exact_bytes)) return std::nullopt;
  return Botan::BigInt(bytes->data(), bytes->size());
}

std::unique_ptr<Botan::Public_Key> rsa_key(const Json& jwk) {
  const auto n = integer_member(jwk, "n");
  const auto e = integer_member(jwk, "e");
  // The public exponent must be odd and at least 3, so 1 is refused; a zero modulus is refused
  // before Botan sees it.
  if (!n || !e || n->is_zero() || e->is_even() || *e < 3) return nullptr;
  return std::make_unique<Botan::RSA_PublicKey>(*n, *e);
}

// Coordinates of the curve's full length, below the field prime, naming a point of the prime-order group.
std::unique_ptr<Botan::Public_Key> ec_key(const Json& jwk, const Curve& curve) {
  const Botan::EC_Group group(curve.botan_name);
  const auto x = integer_member(jwk, "x", curve.coordinate_bytes);
  const auto y = integer_member(jwk, "y", curve.coordinate_bytes);
  // Values at or above the field prime are refused, not reduced, so each point has a single
  // accepted encoding.
  if (!x || !y || *x >= group.get_p() || *y >= group.get_p()) return nullptr;
  const Botan::PointGFp point = group.point(*x, *y);
  if (!group.verify_public_element(point)) return nullptr;
  return std::make_unique<Botan::ECDSA_PublicKey>(group, point);
}

// The key, or nothing for a key that cannot verify signatures here.
std::optional<JsonWebKey> read_key(const Json& jwk) {
  if (!jwk.is_object()) return std::nullopt;
  // A key without a use member is accepted; only one that states another use is dropped.
  if (const std::string* use = string_member(jwk, "use"); use != nullptr && *use != "sig")
    return std::nullopt;
  const std::string* kty = string_member(jwk, "kty");
  const std::string* crv = string_member(jwk, "crv");
  JsonWebKey key;
  key.kid = jose_member(jwk, "kid");
  key.alg = jose_member(jwk, "alg");
  if (kty != nullptr && *kty == "RSA") {
    key.rsa = true;
    key.key = rsa_key(jwk);
  } else if (const Curve* curve = crv == nullptr ? nullptr : find_curve(*crv);
             kty != nullptr && *kty == "EC" && curve) {
    key.curve = *crv;
    key.key = ec_key(jwk, *curve);
  }
  // An unknown key type, an unknown curve and bad parameters all leave the pointer null and end
  // here.
  if (!key.key) return std::nullopt;
  return key;
}

bool fits(const JsonWebKey& key, const JwsAlgorithm& algorithm, const std::optional<std::string>& kid) {
  // Without a requested id every key passes this test. With one, a key that has no id of its own
  // does not fit.
  if (kid && key.kid != kid) return false;
  if (key.alg && *key.alg != algorithm.name) return false;
  // The curve is bound to the algorithm: ES256 fits a P-256 key but not a P-384 one.
  return algorithm.rsa ? key.rsa : (!key.rsa && key.curve == algorithm.curve);
}

bool signature_verifies(const JsonWebKey& key, const JwsAlgorithm& algorithm,
                        std::span<const std::uint8_t> signing_input,
                        std::span<const std::uint8_t> signature) {
  try {
    const std::string padding = (algorithm.rsa ? "EMSA3(" : "EMSA1(") + std::string(algorithm.hash) + ")";
    // JWS carries ECDSA signatures as R || S (IEEE 1363), not DER.
    Botan::PK_Verifier verifier(*key.key, padding, Botan::IEEE_1363);
    return verifier.verify_message(signing_input.data(), signing_input.size(), signature.data(),
                                   signature.size());
  } catch (const std::exception&) {
    // An exception from Botan counts as a signature that does not verify, so the caller can go on
    // to the next key.
    return false;
  }
}

}  // namespace

std::optional<std::string> jose_member(const nlohmann::json& object, const char* name) {
  const std::string* value = string_member(object, name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(*value);
}

const JwsAlgorithm* find_signature_algorithm(std::string_view name) {
  for (const JwsAlgorithm& algorithm : kAlgorithms) {
    if (algorithm.name == name) return &algorithm;
  }
  return nullptr;
}

Result<JsonWebKeySet> JsonWebKeySet::parse(const Json& document) {
  const auto keys = document.is_object() ? document.find("keys") : document.end();
  if (!document.is_object() || keys == document.end() || !keys->is_array()) {
    return make_error("the key set has no `keys` array");
  }
  JsonWebKeySet set;
  for (const Json& jwk : *keys) {
    try {
      if (std::optional<JsonWebKey> key = read_key(jwk)) {
        set.keys_.push_back(std::make_shared<const JsonWebKey>(std::move(*key)));
      }
    } catch (const std::exception&) {
      // Botan refused the key's values: like any other unusable key, it is left out.
    }
  }
  return set;
}

Result<std::shared_ptr<const JsonWebKey>> JsonWebKeySet::signing_key(
    const JwsAlgorithm& algorithm, const std::optional<std::string>& kid) const {
  for (const auto& key : keys_) {
    if (fits(*key, algorithm, kid)) return key;
  }
  return make_error("No matching key found for algorithm " + std::string(algorithm.name) +
                    (kid ? " and key id `" + *kid + "`" : std::string()));
}

Status JsonWebKeySet::verify(const JwsAlgorithm& algorithm, const std::optional<std::string>& kid,
                             std::span<const std::uint8_t> signing_input,
                             std::span<const std::uint8_t> signature) const {
  // The key found is not used. The call separates "no fitting key" from "a key fits but the
  // signature is wrong", which would otherwise give the same error.
  VELKORA_TRY(signing_key(algorithm, kid));
  // Several keys can fit, for instance when the token names no key id, so one failed check does
  // not end the search.
  for (const auto& key : keys_) {
    if (fits(*key, algorithm, kid) && signature_verifies(*key, algorithm, signing_input, signature))
      return {};
  }
  return make_error("Signature verification failed");
}

}  // namespace velkora::auth
