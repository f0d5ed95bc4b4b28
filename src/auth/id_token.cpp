/*
 * Decides whether an ID token is accepted, in two stages. The compact token is first split and
 * decoded, its signature checked against the provider's keys, and then its issuer, audience,
 * expiry and nonce compared with what the client expects. Only after that is the access token tied
 * to it through the at_hash claim, if there is one. The first failing check ends the validation
 * with its error, and no claim is judged before the signature has passed.
 */
#include "auth/id_token.hpp"

#include <botan/hash.h>
#include <sodium.h>

#include <algorithm>
#include <vector>

#include "base/base64.hpp"
#include "base/bytes.hpp"
#include "dpop/digest.hpp"

namespace velkora::auth {
namespace {

using Json = nlohmann::json;

// A compact JWS split into its parts, header and claims decoded.
struct Jws {
  Json header;
  Json claims;
  // A view into the token text, not a copy, so that text must outlive this struct. The signature
  // covers these encoded bytes, which is why they are kept instead of encoding the parsed JSON
  // again.
  std::string_view signing_input;
  std::vector<std::uint8_t> signature;
};

std::optional<Json> decode_object(std::string_view part) {
  const auto bytes = base::base64_decode(part, base::Base64Variant::url);
  if (!bytes) return std::nullopt;
  // Parsing runs with exceptions off, so bad JSON comes back as a discarded value. Arrays, numbers
  // and other non-objects are refused too, which lets callers look up members directly.
  Json value = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

Result<Jws> split_jws(std::string_view token) {
  const auto first = token.find('.');
  // With no first dot, npos is carried over, because first + 1 would wrap to 0 and search from the
  // start. For "aa.bb.cc" first is 2 and second is 5: the claims are the 2 characters from index
  // 3, and the signing input is "aa.bb".
  const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
  // A third dot is refused as well, so a five-part encrypted token stops here.
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
    return make_error("Malformed JWT: expected three parts");
  }
  std::optional<Json> header = decode_object(token.substr(0, first));
  if (!header) return make_error("Malformed JWT: invalid header");
  std::optional<Json> claims = decode_object(token.substr(first + 1, second - first - 1));
  if (!claims) return make_error("Malformed JWT: invalid claims");
  auto signature = base::base64_decode(token.substr(second + 1), base::Base64Variant::url);
  if (!signature) return make_error("Malformed JWT: invalid signature encoding");
  return Jws{std::move(*header), std::move(*claims), token.substr(0, second), std::move(*signature)};
}

// The header's algorithm, when it is one that a public client can verify.
Result<const JwsAlgorithm*> header_algorithm(const Json& header) {
  const std::optional<std::string> name = jose_member(header, "alg");
  if (!name) return make_error("Malformed JWT: the header names no algorithm");
  const JwsAlgorithm* algorithm = find_signature_algorithm(*name);
  if (algorithm == nullptr) return make_error("`" + *name + "` is not a signature algorithm");
  return algorithm;
}

// The header's algorithm, when the provider advertises it and a public client can verify it.
Result<const JwsAlgorithm*> signature_algorithm(const OidcClient& client, const Json& header) {
  const std::optional<std::string> name = jose_member(header, "alg");
  if (!name) return make_error("Malformed JWT: the header names no algorithm");
  // The error of header_algorithm is dropped: a name unknown here and a name the provider does not
  // advertise both give the same "not allowed" message.
  Result<const JwsAlgorithm*> algorithm = header_algorithm(header);
  const auto& allowed = client.id_token_signing_alg_values_supported;
  if (!algorithm || std::ranges::find(allowed, *name) == allowed.end()) {
    return make_error("Signature algorithm `" + *name + "` is not allowed");
  }
  return algorithm;
}

Status check_audience(const Json& claims, std::string_view client_id) {
  const auto aud = claims.find("aud");
  std::vector<std::string> audiences;
  // The claim may be a single text or a list of texts, and both end up in one vector. An empty
  // list passes this step and is refused by the search below.
  if (aud != claims.end() && aud->is_string()) {
    audiences.push_back(aud->get<std::string>());
  } else if (aud != claims.end() && aud->is_array()) {
    for (const Json& entry : *aud) {
      if (!entry.is_string()) return make_error("Invalid audiences: not a list of texts");
      audiences.push_back(entry.get<std::string>());
    }
  } else {
    return make_error("Invalid audiences: missing `aud` claim");
  }
  if (std::ranges::find(audiences, client_id) == audiences.end()) {
    return make_error("Invalid audiences: `" + std::string(client_id) + "` is not a trusted audience");
  }
  // Being among the audiences is not enough, every entry must be the client id. For client "a",
  // the list ["a", "a"] passes and ["a", "b"] fails.
  if (std::ranges::any_of(audiences, [client_id](const std::string& a) { return a != client_id; })) {
    return make_error("Invalid audiences: the token names an untrusted audience");
  }
  return {};
}

Status check_expiry(const Json& claims, std::chrono::system_clock::time_point now) {
  const auto exp = claims.find("exp");
  if (exp == claims.end() || !exp->is_number()) return make_error("Invalid expiration: missing `exp` claim");
  // Fractions of a second are kept and there is no leeway for clock differences: an exp of 1000
  // passes at 999.5 and fails at 1000.
  const double now_seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  if (!(exp->get<double>() > now_seconds)) return make_error("ID token expired");
  return {};
}

Status check_nonce(const Json& claims, std::string_view expected) {
  const auto nonce = claims.find("nonce");
  if (nonce == claims.end() || !nonce->is_string()) return make_error("Invalid nonce: missing nonce claim");
  // Compared through their digests, so the comparison's time says nothing about the expected value.
  const auto given = dpop::sha256(nonce->get_ref<const std::string&>());
  const auto wanted = dpop::sha256(expected);
  // Both digests are 32 bytes whatever the lengths of the nonces, so one size fits both buffers.
  if (sodium_memcmp(given.data(), wanted.data(), given.size()) != 0)
    return make_error("Invalid nonce: nonce mismatch");
  return {};
}

// The left half of the access token's hash under the signature's hash function, as OpenID Connect Core
// 3.1.3.6 writes it.
Result<std::string> access_token_hash(const JwsAlgorithm& algorithm, std::string_view access_token) {
  const auto hash = Botan::HashFunction::create(std::string(algorithm.hash));
  if (!hash) return make_error("no hash function for `" + std::string(algorithm.name) + "`");
  hash->update(base::bytes_of(access_token).data(), access_token.size());
  const Botan::secure_vector<std::uint8_t> digest = hash->final();
  // SHA-256 gives 32 bytes, of which the first 16 are encoded as 22 characters; SHA-512 gives 64,
  // of which 32 are encoded as 43.
  return base::base64_encode(std::span(digest.data(), digest.size() / 2), base::Base64Variant::url);
}

// The token's header and claims once its signature and claims pass.
Result<Jws> verified_token(const OidcClient& client, const std::string& id_token, std::string_view oidc_nonce,
                           std::chrono::system_clock::time_point now) {
  VELKORA_ASSIGN_OR_RETURN(Jws jws, split_jws(id_token));
  // The crit header lists extensions a verifier has to understand. None are handled here, so its
  // mere presence refuses the token.
  if (jws.header.contains("crit")) return make_error("Malformed JWT: unsupported critical header parameters");
  VELKORA_ASSIGN_OR_RETURN(auto algorithm, signature_algorithm(client, jws.header));
  VELKORA_TRY(client.jwks.verify(*algorithm, jose_member(jws.header, "kid"),
                                 base::bytes_of(jws.signing_input), jws.signature));
  const Json& claims = jws.claims;
  // A missing or non-text iss yields an empty optional, which never equals the issuer, so it fails
  // here too.
  if (jose_member(claims, "iss") != client.issuer) {
    return make_error("Invalid issuer: expected `" + client.issuer + "`");
  }
  VELKORA_TRY(check_audience(claims, client.client_id));
  VELKORA_TRY(check_expiry(claims, now));
  VELKORA_TRY(check_nonce(claims, oidc_nonce));
  return jws;
}

}  // namespace

Status validate_id_token(const OidcClient& client, const TokenResponse& tokens, std::string_view oidc_nonce) {
  return validate_id_token_at(client, tokens, oidc_nonce, std::chrono::system_clock::now());
}

Status validate_id_token_at(const OidcClient& client, const TokenResponse& tokens,
                            std::string_view oidc_nonce, std::chrono::system_clock::time_point now) {
  if (!tokens.id_token) return make_error("Authorization server did not return an ID token");
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto token, verified_token(client, *tokens.id_token, oidc_nonce, now),
                                  "ID token validation failed: ");
  const auto at_hash = token.claims.find("at_hash");
  // The claim is optional, and without it the access token is not compared with anything.
  if (at_hash == token.claims.end()) return {};
  return check_access_token_hash(client.jwks, token.header, *at_hash, tokens.access_token);
}

Status check_access_token_hash(const JsonWebKeySet& keys, const nlohmann::json& header,
                               const nlohmann::json& at_hash, std::string_view access_token) {
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto algorithm, header_algorithm(header),
                                  "ID token algorithm validation failed: ");
  // Only the existence of a fitting key matters, the key itself is not used. This keeps the check
  // meaningful for callers that pass a header directly, without the signature check before it.
  VELKORA_TRY_WITHIN(keys.signing_key(*algorithm, jose_member(header, "kid")),
                     "ID token signing key validation failed: ");
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto expected, access_token_hash(*algorithm, access_token),
                                  "Access token hash validation failed: ");
  if (!at_hash.is_string() || at_hash.get_ref<const std::string&>() != expected) {
    return make_error("ID token access token hash did not match");
  }
  return {};
}

}  // namespace velkora::auth
