/*
 * Checks ID token validation with tokens signed on the spot by TestSigner, whose public keys also
 * form the client's key set. A test starts from good_claims, changes what it is about, signs the
 * result and compares the outcome as text, so the exact reason for a refusal is part of the
 * contract. The clock is pinned for validation of signed tokens, which makes the expiry limits
 * exact to the second. The access token hash and the parsing of key sets are also tested directly,
 * without a signed token.
 */
#include "auth/id_token.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "support/result_matchers.hpp"
#include "test_signer.hpp"

namespace velkora::auth {
namespace {

using Json = nlohmann::json;
using testing::TestSigner;

constexpr const char* kIssuer = "https://id.velkora.test/oidc";
constexpr const char* kExpectedNonce = "attempt-nonce";
// Stands for the current time; expiry is set relative to it, so results don't depend on when the
// tests run.
constexpr std::int64_t kNow = 1'700'000'000;

// Narrowing `algorithms` changes only what the provider advertises: the key set still holds the
// keys for both.
OidcClient client(std::vector<std::string> algorithms = {"RS256", "ES256"}) {
  OidcClient c;
  c.client_id = "com.velkora.desktop";
  c.redirect_uri = "http://127.0.0.1:5000/oauth/callback";
  c.issuer = kIssuer;
  c.authorization_endpoint = std::string(kIssuer) + "/auth";
  c.token_endpoint = std::string(kIssuer) + "/token";
  c.jwks = JsonWebKeySet::parse(TestSigner::instance().jwks()).value();
  c.id_token_signing_alg_values_supported = std::move(algorithms);
  return c;
}

// Passes validation as it stands, with 60 seconds left before expiry. It has no `at_hash`, so the
// access token makes no difference unless a test adds one.
Json good_claims() {
  return {{"iss", kIssuer}, {"aud", "com.velkora.desktop"}, {"sub", "user-1"}, {"exp", kNow + 60},
          {"iat", kNow},    {"nonce", kExpectedNonce}};
}

// The default access token serves the tests that don't look at the hash.
Status validate(const std::string& id_token, const OidcClient& c = client(),
                const std::string& access_token = "at") {
  TokenResponse tokens{access_token, "DPoP", 600, "rt", std::nullopt, id_token};
  return validate_id_token_at(c, tokens, kExpectedNonce,
                              std::chrono::system_clock::time_point(std::chrono::seconds(kNow)));
}

// An explicit kid wins, even one that doesn't fit the algorithm, which is how a key of the wrong
// type gets named. Otherwise RS256 and ES256 get their own key's id, and other algorithms such as
// `none` get no kid at all.
std::string sign(const std::string& alg, const Json& claims, const char* kid = nullptr) {
  Json header{{"alg", alg}, {"typ", "JWT"}};
  if (kid != nullptr)
    header["kid"] = kid;
  else if (alg == "RS256")
    header["kid"] = "rsa-1";
  else if (alg == "ES256")
    header["kid"] = "ec-1";
  return TestSigner::instance().sign(header, claims);
}

// Success becomes "ok", so accepted and refused tokens can share one comparison.
std::string error_of(const Status& status) { return status ? "ok" : status.error(); }

TEST(IdToken, AcceptsRs256AndEs256TokensOfTheProvider) {
  EXPECT_EQ(error_of(validate(sign("RS256", good_claims()))), "ok");
  EXPECT_EQ(error_of(validate(sign("ES256", good_claims()))), "ok");
  // aud as a list holding only the client id; iat, auth_time and acr are taken as they are.
  Json claims = good_claims();
  claims["aud"] = Json::array({"com.velkora.desktop"});
  // An hour ahead of the pinned clock, and still no reason to refuse.
  claims["iat"] = kNow + 3600;
  claims["auth_time"] = "not a number";
  claims["acr"] = 5;
  EXPECT_EQ(error_of(validate(sign("ES256", claims))), "ok");
}

TEST(IdToken, RefusesTokensByTheRulesForAPublicClient) {
  struct Case {
    const char* name;
    // A function, so each token is signed when its case runs and not while the table is built.
    std::function<std::string()> token;
    const char* error;
  };
  // Null removes the member, so `with("nonce", nullptr)` tests a missing claim and not one that
  // holds JSON null.
  const auto with = [](const char* member, Json value) {
    Json claims = good_claims();
    if (value.is_null())
      claims.erase(member);
    else
      claims[member] = std::move(value);
    return claims;
  };
  const std::string prefix = "ID token validation failed: ";
  // Apart from the malformed and unsigned ones, the rows break one rule at a time so that the
  // expected message can't come from another check. Expiry is strict: a token whose `exp` equals
  // the current second is already expired, while good_claims passes with kNow + 60.
  const Case cases[] = {
      {"nonce mismatch", [&] { return sign("ES256", with("nonce", "other")); },
       "Invalid nonce: nonce mismatch"},
      {"nonce missing", [&] { return sign("RS256", with("nonce", nullptr)); },
       "Invalid nonce: missing nonce claim"},
      {"nonce not text", [&] { return sign("RS256", with("nonce", 7)); },
       "Invalid nonce: missing nonce claim"},
      {"exp this second", [&] { return sign("ES256", with("exp", kNow)); }, "ID token expired"},
      {"exp past", [&] { return sign("ES256", with("exp", kNow - 1)); }, "ID token expired"},
      {"exp missing", [&] { return sign("ES256", with("exp", nullptr)); },
       "Invalid expiration: missing `exp` claim"},
      {"issuer with slash", [&] { return sign("ES256", with("iss", std::string(kIssuer) + "/")); },
       "Invalid issuer: expected `https://id.velkora.test/oidc`"},
      {"other audience", [&] { return sign("ES256", with("aud", "someone-else")); },
       "Invalid audiences: `com.velkora.desktop` is not a trusted audience"},
      {"extra audience",
       [&] {
         // The client's own id is in the list, yet one further audience is enough for refusal.
         return sign("ES256", with("aud", Json::array({"com.velkora.desktop", "api"})));
       },
       "Invalid audiences: the token names an untrusted audience"},
      {"no audience", [&] { return sign("ES256", with("aud", nullptr)); },
       "Invalid audiences: missing `aud` claim"},
      {"none", [&] { return sign("none", good_claims()); }, "Signature algorithm `none` is not allowed"},
      {"HMAC", [&] { return sign("HS256", good_claims()); }, "Signature algorithm `HS256` is not allowed"},
      {"unknown key id", [&] { return sign("ES256", good_claims(), "ec-2"); },
       "No matching key found for algorithm ES256 and key id `ec-2`"},
      {"key of another type", [&] { return sign("ES256", good_claims(), "rsa-1"); },
       "No matching key found for algorithm ES256 and key id `rsa-1`"},
      {"tampered claims",
       [&] {
         // Both tokens are valid by themselves; only the mix of the two is not.
         const std::string token = sign("RS256", good_claims());
         const std::string other = sign("RS256", with("sub", "user-2"));
         // Each later cut starts at a dot and so brings its separator along: from `h1.c1.s1` and
         // `h2.c2.s2` comes `h1` + `.c2` + `.s1`. The three parts are well formed, which leaves
         // the signature as the only thing wrong.
         return token.substr(0, token.find('.')) +
                other.substr(other.find('.'), other.rfind('.') - other.find('.')) +
                token.substr(token.rfind('.'));
       },
       "Signature verification failed"},
      {"two parts", [] { return std::string("eyJhbGciOiJSUzI1NiJ9.e30"); },
       "Malformed JWT: expected three parts"},
      {"critical header",
       [&] {
         // Signed directly because the sign helper can't add `crit`. That member lists extensions
         // a verifier must understand or else refuse the token, so a matching key does not help
         // here.
         return TestSigner::instance().sign({{"alg", "ES256"}, {"kid", "ec-1"}, {"crit", {"b64"}}},
                                            good_claims());
       },
       "Malformed JWT: unsupported critical header parameters"},
  };
  for (const Case& c : cases) {
    // The whole message is compared, prefix included, so a change of wording in the validator
    // shows up here.
    EXPECT_EQ(error_of(validate(c.token())), prefix + c.error) << c.name;
  }
}

TEST(IdToken, AcceptsOnlyTheAlgorithmsTheProviderAdvertises) {
  // The signature is right and its key is in the set; the advertised list alone causes the
  // refusal.
  EXPECT_EQ(error_of(validate(sign("RS256", good_claims()), client({"ES256"}))),
            "ID token validation failed: Signature algorithm `RS256` is not allowed");
  EXPECT_EQ(error_of(validate(sign("ES256", good_claims()), client({"ES256"}))), "ok");
}

TEST(IdToken, ChecksTheAccessTokenHashWhenPresent) {
  Json claims = good_claims();
  // Added before signing, so the hash is covered by the signature. Both RS256 and ES256 call for
  // SHA-256, hence one value for both tokens.
  claims["at_hash"] = testing::sha256_at_hash("the-access-token");
  EXPECT_EQ(error_of(validate(sign("RS256", claims), client(), "the-access-token")), "ok");
  EXPECT_EQ(error_of(validate(sign("ES256", claims), client(), "the-access-token")), "ok");
  // The token itself verifies; it only belongs to a different access token. This error comes
  // without the "ID token validation failed" prefix.
  EXPECT_EQ(error_of(validate(sign("ES256", claims), client(), "another-token")),
            "ID token access token hash did not match");
}

// The hash check of a verified token finds the header's algorithm and the provider's key again; each step
// that fails says which.
TEST(IdToken, AccessTokenHashNamesTheStepThatFailed) {
  // The correct hash for the access token used in the loop, so rows with it can fail only at the
  // header or key step.
  const std::string right = testing::sha256_at_hash("the-access-token");
  struct Case {
    const char* name;
    Json header;
    Json at_hash;
    std::string error;
  };
  // The headers go in unsigned, as the function takes the header and the claim directly. Without a
  // key id the algorithm's key type is enough to find the RSA key. HS256 reads "is not a signature
  // algorithm" here, not "is not allowed", since no advertised list is passed in. A hash that is
  // not text counts as a mismatch, not as absent.
  const std::vector<Case> cases{
      {"ES256 and its key", {{"alg", "ES256"}, {"kid", "ec-1"}}, right, "ok"},
      {"RS256 without a key id", {{"alg", "RS256"}}, right, "ok"},
      {"HMAC",
       {{"alg", "HS256"}, {"kid", "ec-1"}},
       right,
       "ID token algorithm validation failed: `HS256` is not a signature algorithm"},
      {"none",
       {{"alg", "none"}},
       right,
       "ID token algorithm validation failed: `none` is not a signature algorithm"},
      {"no algorithm", Json::object(), right,
       "ID token algorithm validation failed: Malformed JWT: the header names no algorithm"},
      {"a key the provider does not have",
       {{"alg", "ES256"}, {"kid", "gone"}},
       right,
       "ID token signing key validation failed: No matching key found for algorithm ES256 and key id `gone`"},
      {"another token's hash",
       {{"alg", "ES256"}, {"kid", "ec-1"}},
       testing::sha256_at_hash("other"),
       "ID token access token hash did not match"},
      {"not a text", {{"alg", "ES256"}, {"kid", "ec-1"}}, 42, "ID token access token hash did not match"},
  };
  const JsonWebKeySet keys = client().jwks;
  for (const Case& c : cases) {
    EXPECT_EQ(error_of(check_access_token_hash(keys, c.header, c.at_hash, "the-access-token")), c.error)
        << c.name;
  }
}

TEST(IdToken, RequiresAnIdToken) {
  // The last member is the ID token. Its absence is reported before any claim is looked at, so the
  // real clock behind validate_id_token doesn't matter.
  TokenResponse tokens{"at", "DPoP", 600, "rt", std::nullopt, std::nullopt};
  EXPECT_EQ(error_of(validate_id_token(client(), tokens, kExpectedNonce)),
            "Authorization server did not return an ID token");
}

TEST(JsonWebKeySet, LeavesOutKeysThatCannotVerifySignatures) {
  // Starts with the signer's two usable keys. Five unusable ones are added, and the size must
  // still be 2: an unusable key is skipped and does not spoil the set.
  Json document = TestSigner::instance().jwks();
  // A symmetric key, which has no public half to verify with.
  document["keys"].push_back({{"kty", "oct"}, {"k", "c2VjcmV0"}});
  // The coordinates are four characters long, where the 32 bytes P-256 needs take 43 in base64url.
  document["keys"].push_back({{"kty", "EC"}, {"crv", "P-256"}, {"x", "AAAA"}, {"y", "AAAA"}});
  // Marked for encryption, which rules it out whatever its numbers are.
  document["keys"].push_back({{"kty", "RSA"}, {"use", "enc"}, {"n", "AQAB"}, {"e", "AQAB"}});
  document["keys"].push_back(
      {{"kty", "OKP"}, {"crv", "Ed25519"}, {"x", "11qYAYKxCrfVS_7TyWQHOg7hcvPapiMlrwIaaPcHURo"}});
  // A point that is not on the curve.
  Json off_curve = TestSigner::instance().jwks()["keys"][1];
  // Reusing x keeps the coordinate's length and encoding right, so only a check of the curve
  // equation can reject this key.
  off_curve["y"] = off_curve["x"];
  document["keys"].push_back(off_curve);
  const auto set = JsonWebKeySet::parse(document);
  ASSERT_THAT(set, IsOk());
  EXPECT_EQ(set->size(), 2u);
  // A document with no `keys` member, or one that is not an array, fails as a whole, unlike a
  // single bad key.
  EXPECT_FALSE(JsonWebKeySet::parse(Json::object()).ok());
  EXPECT_FALSE(JsonWebKeySet::parse({{"keys", "none"}}).ok());
}

}  // namespace
}  // namespace velkora::auth
