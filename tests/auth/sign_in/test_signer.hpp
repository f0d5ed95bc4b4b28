#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace velkora::testing {

// Signing keys made in the test (RSA 2048 and P-256) and the JWS tokens they sign, to stand in for a
// provider's key set and ID tokens.
class TestSigner {
 public:
  // The process's keys, made once.
  static const TestSigner& instance();

  // The public key set with kids "rsa-1" (RS256) and "ec-1" (ES256).
  nlohmann::json jwks() const;

  // A compact JWS of `claims` under `header` (which names `alg` and usually `kid`). RS256 and ES256 are
  // signed with the matching key, HS256 with a fixed secret, "none" with an empty signature.
  std::string sign(const nlohmann::json& header, const nlohmann::json& claims) const;

  struct Keys;

 private:
  TestSigner();
  std::shared_ptr<const Keys> keys_;
};

// The OpenID Connect `at_hash` of an access token under SHA-256, computed with Botan apart from the code
// under test.
std::string sha256_at_hash(const std::string& access_token);

}  // namespace velkora::testing
