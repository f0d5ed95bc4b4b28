#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

// JSON Web Key sets (RFC 7517) and JWS signature checks (RFC 7515, 7518) for the signature algorithms a
// public client can verify: RSASSA-PKCS1-v1_5 and ECDSA over SHA-2. Botan does the cryptography; the JOSE
// layer is ours because the one C++ JWT library in Debian (cpp-jwt) takes PEM keys, not a key set. Checked
// against the tokens of a real provider (oidc-provider with jose) in the sign-in integration tests.
namespace velkora::auth {

struct JwsAlgorithm {
  std::string_view name;   // "RS256", "ES256", ...
  std::string_view hash;   // Botan's name of its hash function
  bool rsa;                // else ECDSA
  std::string_view curve;  // JWK `crv` of the ECDSA algorithms
};

// The algorithm of that JWS name; none for "none", the HMAC algorithms and every name not supported.
const JwsAlgorithm* find_signature_algorithm(std::string_view name);

// The text member `name` of a JOSE object (a JWS header, JWT claims, a JSON web key); none when it is missing
// or not a text.
std::optional<std::string> jose_member(const nlohmann::json& object, const char* name);

struct JsonWebKey;

class JsonWebKeySet {
 public:
  // The key set document {"keys": [...]}. Keys that cannot verify signatures here (other key types or curves,
  // `use` other than "sig", unusable parameters) are left out.
  static Result<JsonWebKeySet> parse(const nlohmann::json& document);

  // Checks a signature made with `algorithm` by a key of the set: one whose `kid` equals `kid` (when given),
  // whose `alg` (when it has one) is the algorithm, and whose type and curve fit it.
  Status verify(const JwsAlgorithm& algorithm, const std::optional<std::string>& kid,
                std::span<const std::uint8_t> signing_input, std::span<const std::uint8_t> signature) const;

  // The first key of the set that checks signatures made with `algorithm` under that key id, or why none
  // does.
  Result<std::shared_ptr<const JsonWebKey>> signing_key(const JwsAlgorithm& algorithm,
                                                        const std::optional<std::string>& kid) const;

  std::size_t size() const { return keys_.size(); }

 private:
  std::vector<std::shared_ptr<const JsonWebKey>> keys_;
};

}  // namespace velkora::auth
