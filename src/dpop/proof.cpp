/*
 * Builds DPoP proofs as compact JWS text: header, claims and signature, each in base64url and
 * joined by dots. sign supplies the clock reading and random jti bytes, then hands over to
 * sign_at, which reads no clock and draws no random bytes itself. As the signature's nonce is
 * derived by RFC 6979, equal arguments to sign_at give an equal proof.
 */
#include "dpop/proof.hpp"

#include <botan/system_rng.h>

#include <exception>
#include <nlohmann/json.hpp>

#include "base/base64.hpp"
#include "base/bytes.hpp"
#include "dpop/digest.hpp"
#include "dpop/jwk.hpp"

namespace velkora::dpop {

namespace {

// Only the ASCII letters change; every other byte, including UTF-8 sequences, stays as it is.
std::string ascii_upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Compares byte values instead of calling toupper, so the locale has no influence: "post"
    // becomes "POST".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// nlohmann's objects keep their members sorted by name in byte order, and dump() writes them compactly
// without escaping "/"; text that is not UTF-8 makes it throw.
Result<std::string> encoded_claims(const nlohmann::json& claims) {
  try {
    return base::base64_encode(claims.dump(), base::Base64Variant::url);
  } catch (const nlohmann::json::exception& e) {
    return make_error(std::string("Failed to encode DPoP payload: ") + e.what());
  }
}

}  // namespace

std::string ath(std::string_view access_token) {
  return base::base64_encode(sha256(access_token), base::Base64Variant::url);
}

Result<std::string> sign(const SigningKey& key, std::string_view method, std::string_view target_uri,
                         std::optional<std::string_view> access_token,
                         std::optional<std::string_view> nonce) {
  const auto now = std::chrono::system_clock::now();
  Jti jti{};
  try {
    // Botan reports a failing random source by throwing; the catch turns that into an error
    // result, so no proof is made with predictable jti bytes.
    Botan::System_RNG().randomize(jti.data(), jti.size());
  } catch (const std::exception& e) {
    return make_error(kSigningFailed + std::string(e.what()));
  }
  return sign_at(key, now, jti, method, target_uri, access_token, nonce);
}

Result<std::string> sign_at(const SigningKey& key, std::chrono::system_clock::time_point now, const Jti& jti,
                            std::string_view method, std::string_view target_uri,
                            std::optional<std::string_view> access_token,
                            std::optional<std::string_view> nonce) {
  // Only fixed ASCII text and base64url coordinates: written directly, it cannot fail to encode.
  const PublicPoint& point = key.public_point();
  const std::string header = R"({"alg":"ES256","jwk":)" +
                             canonical_jwk(base::base64_encode(point.x, base::Base64Variant::url),
                                           base::base64_encode(point.y, base::Base64Variant::url)) +
                             R"(,"typ":"dpop+jwt"})";

  nlohmann::json claims;
  claims["htu"] = target_uri;
  claims["htm"] = ascii_upper(method);
  const auto since_epoch = now.time_since_epoch();
  // Must come before the cast, which truncates toward zero: half a second before the epoch would
  // otherwise become iat 0 and pass as a valid time.
  if (since_epoch < std::chrono::system_clock::duration::zero()) {
    return make_error("System clock is invalid: the time is before the Unix epoch");
  }
  claims["iat"] = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  claims["jti"] = base::base64_encode(jti, base::Base64Variant::url);
  // Presence decides, not content: an empty token that was passed still gets an ath claim.
  if (access_token) claims["ath"] = ath(*access_token);
  if (nonce) claims["nonce"] = *nonce;

  VELKORA_ASSIGN_OR_RETURN(const auto claims_part, encoded_claims(claims));

  std::string proof = base::base64_encode(header, base::Base64Variant::url) + "." + claims_part;
  // The signature covers exactly the header, one dot and the claims, so it is computed before the
  // second dot is appended to the same string.
  VELKORA_ASSIGN_OR_RETURN(const auto signature, key.sign_es256(base::bytes_of(proof)));
  proof += '.';
  proof += base::base64_encode(signature, base::Base64Variant::url);
  return proof;
}

}  // namespace velkora::dpop
