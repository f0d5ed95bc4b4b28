/*
 * Runs the OAuth code exchange over real HTTP against a scripted provider and checks both what is
 * sent and how the answers are judged. Each exchange test builds its own rig, queues the token
 * endpoint's answers first, then calls exchange and compares the result with the requests that
 * arrived. The table of token answers skips the network and feeds responses straight to the
 * reader. Together they pin down the form body, the single retry with a nonce, the ID token
 * checks, and the error texts and kinds.
 */
#include "auth/token_exchange.hpp"

#include <gtest/gtest.h>

#include "auth/sign_in_attempt.hpp"
#include "scripted_provider.hpp"
#include "sign_in_fixture.hpp"
#include "support/result_matchers.hpp"

namespace velkora::auth {
namespace {

using Json = nlohmann::json;
using testing::error_answer;
using testing::jws_claims;
using testing::ScopedEnv;
using testing::ScriptedProvider;
using testing::token_answer;

constexpr const char* kCallback = "http://127.0.0.1:5000/oauth/callback";
constexpr const char* kExchangeNonce = "oidc-nonce-1";

// A provider of its own, and the client discovered from it.
struct ExchangeRig {
  // The order of the members matters: the provider must exist before its address goes into the
  // environment, and the variable must be set before authorization_client discovers the endpoints.
  ScriptedProvider provider;
  ScopedEnv issuer{"VELKORA_AUTH_ISSUER", provider.issuer()};
  OidcClient client = authorization_client(net::create_http_client, kCallback).value();
  dpop::SigningKey key = dpop::generate_signing_key().value();

  // Gives a complete, acceptable answer with `changes` laid over it by top-level key. A null in
  // `changes` stays in the answer as a JSON null and does not remove the member.
  Json tokens(const Json& changes = Json::object()) const {
    Json members{{"access_token", "at-1"},
                 {"token_type", "DPoP"},
                 {"expires_in", 600},
                 {"refresh_token", "rt-1"},
                 {"id_token", testing::id_token(provider.issuer(), kExchangeNonce)}};
    members.update(changes);
    return members;
  }
  // The verifier, nonce and key are the same in each call, so results differ only through the code
  // and the queued answers.
  Result<ExchangeResult> exchange(const std::string& code = "code-1") {
    return exchange_code(net::create_http_client, client, code, "verifier-1", kExchangeNonce, key);
  }
  // Holds one entry per token request in order of arrival, with nullopt for a proof that had no
  // nonce. Comparing the list therefore checks the number of requests as well.
  std::vector<std::optional<std::string>> proof_nonces() const {
    return testing::proof_nonces(provider.requests_to("/token"));
  }
};

TEST(TokenExchange, SendsTheCodeGrantFormAndHeaders) {
  ExchangeRig rig;
  rig.provider.queue_token_answer(token_answer(rig.tokens()));
  // The code holds three characters that must be escaped in a form: + becomes %2B, / becomes %2F
  // and = becomes %3D. A bare + would be read back as a space.
  const auto result = rig.exchange("c+1/=");
  ASSERT_THAT(result, IsOk());
  EXPECT_EQ(result->tokens.access_token, "at-1");
  EXPECT_EQ(result->tokens.refresh_token, "rt-1");
  EXPECT_EQ(result->tokens.expires_in, 600u);
  const auto requests = rig.provider.requests_to("/token");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(
      requests[0].body,
      "grant_type=authorization_code&code=c%2B1%2F%3D&code_verifier=verifier-1&client_id=com.velkora.desktop"
      "&redirect_uri=http%3A%2F%2F127.0.0.1%3A5000%2Foauth%2Fcallback&client_version=1.14.5");
  EXPECT_EQ(requests[0].header("Accept"), "application/json");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].header("X-Velkora-Client-Id"), "com.velkora.desktop");
  EXPECT_EQ(requests[0].header("X-Velkora-Client-Version"), "1.14.5");
  // The client names itself by client_id in the form and sends no credentials in a header.
  EXPECT_EQ(requests[0].count("Authorization"), 0u);
  const Json proof = jws_claims(requests[0].header("DPoP"));
  EXPECT_EQ(proof["htm"], "POST");
  EXPECT_EQ(proof["htu"], rig.provider.issuer() + "/token");
}

// One scripted answer of the token endpoint, made for the rig it is queued on (its ID token names the
// issuer).
using Answer = std::function<std::string(const ExchangeRig&)>;

// The nonce is captured by value because the answer is made later, after this call has returned.
// Given "n-0", the answer carries the extra header "DPoP-Nonce: n-0".
Answer accepted(std::optional<std::string> nonce = std::nullopt) {
  return [nonce](const ExchangeRig& rig) {
    return token_answer(
        rig.tokens(), nonce ? std::vector<std::string>{"DPoP-Nonce: " + *nonce} : std::vector<std::string>{});
  };
}

// Needs nothing from the rig, as an error answer has no ID token to name the issuer.
Answer refused(const std::string& error, std::optional<std::string> nonce = std::nullopt) {
  return [error, nonce](const ExchangeRig&) { return error_answer(error, nonce); };
}

// What triggers the repeat is a nonce on a failed answer, not the error code: invalid_grant with
// "n-1" is sent again, invalid_grant without a nonce is not. One repeat is the limit, even if the
// second failure brings a fresh nonce.
TEST(TokenExchange, RepeatsOnceWithTheNonceOfAFailedAnswer) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::vector<std::optional<std::string>> proof_nonces;
    // The nonce handed back on success is the latest one seen: "n-2" replaces "n-1" when the
    // accepted answer brings it, and "n-1" stays when that answer has none. It is not compared for
    // cases that fail.
    std::optional<std::string> carried;
    // A nullptr means the exchange must succeed; `kind` is then not looked at.
    const char* error;
    ErrorKind kind = ErrorKind::failed;
  };
  const Case cases[] = {
      {"accepted, no nonce", {accepted()}, {std::nullopt}, std::nullopt, nullptr},
      {"accepted with a nonce", {accepted("n-0")}, {std::nullopt}, "n-0", nullptr},
      {"nonce asked, then accepted with a new one",
       {refused("use_dpop_nonce", "n-1"), accepted("n-2")},
       {std::nullopt, "n-1"},
       "n-2",
       nullptr},
      {"nonce asked, then accepted without one",
       {refused("use_dpop_nonce", "n-1"), accepted()},
       {std::nullopt, "n-1"},
       "n-1",
       nullptr},
      {"an expired code with a nonce is repeated too",
       {refused("invalid_grant", "n-1"), accepted()},
       {std::nullopt, "n-1"},
       "n-1",
       nullptr},
      {"second answer fails again: no third request",
       {refused("use_dpop_nonce", "n-1"), refused("use_dpop_nonce", "n-2"), accepted()},
       {std::nullopt, "n-1"},
       std::nullopt,
       "OAuth code exchange failed: Server returned error response: use_dpop_nonce"},
      {"error without a nonce: no retry",
       {refused("invalid_grant"), accepted()},
       {std::nullopt},
       std::nullopt,
       "OAuth code exchange failed: Server returned error response: invalid_grant",
       ErrorKind::not_authenticated},
  };
  for (const Case& c : cases) {
    ExchangeRig rig;
    // Some failing cases queue an accepted answer at the end that must stay unused. A request too
    // many would receive it, turn the expected failure into a success and lengthen the list of
    // proof nonces.
    for (const Answer& answer : c.answers) rig.provider.queue_token_answer(answer(rig));
    const auto result = rig.exchange();
    if (c.error != nullptr) {
      ASSERT_FALSE(result.ok()) << c.name;
      EXPECT_EQ(result.error(), c.error) << c.name;
      EXPECT_EQ(result.kind(), c.kind) << c.name;
    } else {
      ASSERT_THAT(result, IsOk()) << c.name << ": " << result.error();
      EXPECT_EQ(result->dpop_nonce, c.carried) << c.name;
    }
    EXPECT_EQ(rig.proof_nonces(), c.proof_nonces) << c.name;
  }
}

TEST(TokenExchange, ValidatesTheIdTokenOfTheAnswer) {
  struct Case {
    const char* name;
    // The strings "other" and "hash" are only markers. The real ID tokens have to name the issuer,
    // which is known once the rig exists, so the loop below puts them in.
    Json changes;
    const char* error;
  };
  const Case cases[] = {
      {"no ID token", {{"id_token", nullptr}}, "Authorization server did not return an ID token"},
      {"another attempt's nonce",
       {{"id_token", "other"}},
       "ID token validation failed: Invalid nonce: nonce mismatch"},
      {"wrong access token hash", {{"id_token", "hash"}}, "ID token access token hash did not match"},
  };
  for (const Case& c : cases) {
    ExchangeRig rig;
    // Works on a copy, since the table is const and the non-const operator[] is used to replace
    // the marker.
    Json changes = c.changes;
    if (changes["id_token"] == "other")
      changes["id_token"] = testing::id_token(rig.provider.issuer(), "other");
    if (changes["id_token"] == "hash") {
      // The nonce is the right one, so the token gets past that check and fails on the hash. The
      // value has 22 characters, the length of a real at_hash, but does not belong to "at-1".
      changes["id_token"] = testing::id_token(rig.provider.issuer(), kExchangeNonce, "RS256",
                                              {{"at_hash", "AAAAAAAAAAAAAAAAAAAAAA"}});
    }
    rig.provider.queue_token_answer(token_answer(rig.tokens(changes)));
    const auto result = rig.exchange();
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error(), c.error) << c.name;
  }
}

// A refused grant means signing in again; every other failure is just a failure, told in the same words.
TEST(TokenAnswer, IsReadAsAnOAuthTokenEndpointAnswer) {
  struct Case {
    net::HttpResponse response;
    const char* failure;  // nullptr: tokens
    // Only an `error` of exactly "invalid_grant" gives not_authenticated, whether the status is
    // 400 or 401. The same words in the description, in capitals or inside an array do not count.
    ErrorKind kind = ErrorKind::failed;
  };
  // The charset parameter shows that a JSON content type is accepted with parameters after it.
  const auto json = [](long status, std::string body) {
    return net::HttpResponse{status, {{"Content-Type", "application/json; charset=utf-8"}}, std::move(body)};
  };
  // With status 200 a missing Content-Type is accepted, but text/html is refused before the body
  // counts, even though "{}" is JSON. Of the members, `expires_in` may be absent or null but not
  // negative or fractional, and `refresh_token` must be a string. With the other statuses listed,
  // 302 included, the body is read as an OAuth error; an empty one has its own message, and one
  // that can't be read as such gives the parse failure.
  const Case cases[] = {
      {json(200, R"({"access_token":"a","token_type":"DPoP"})"), nullptr},
      {net::HttpResponse{200, {}, R"({"access_token":"a","token_type":"x","expires_in":null})"}, nullptr},
      {json(200, R"({"token_type":"DPoP"})"), "Failed to parse server response"},
      {json(200, R"({"access_token":"a","token_type":"DPoP","expires_in":-1})"),
       "Failed to parse server response"},
      {json(200, R"({"access_token":"a","token_type":"DPoP","expires_in":1.5})"),
       "Failed to parse server response"},
      {json(200, R"({"access_token":"a","token_type":"DPoP","refresh_token":7})"),
       "Failed to parse server response"},
      {json(200, "not json"), "Failed to parse server response"},
      {net::HttpResponse{200, {{"Content-Type", "text/html"}}, "{}"},
       "Other error: Unexpected response Content-Type: `text/html`, should be JSON"},
      {json(
           400,
           R"({"error":"invalid_grant","error_description":"grant request is invalid","error_uri":"https://x.test/e"})"),
       "Server returned error response: invalid_grant: grant request is invalid (see https://x.test/e)",
       ErrorKind::not_authenticated},
      {json(401, R"({"error":"invalid_grant"})"), "Server returned error response: invalid_grant",
       ErrorKind::not_authenticated},
      {net::HttpResponse{400, {}, R"({"error":"invalid_grant"})"},
       "Server returned error response: invalid_grant", ErrorKind::not_authenticated},
      {json(400, R"({"error":"invalid_client"})"), "Server returned error response: invalid_client"},
      {json(400, R"({"error":"use_dpop_nonce","error_description":"invalid_grant"})"),
       "Server returned error response: use_dpop_nonce: invalid_grant"},
      {json(400, R"({"error":"INVALID_GRANT"})"), "Server returned error response: INVALID_GRANT"},
      {json(400, R"({"error":["invalid_grant"]})"), "Failed to parse server response"},
      {json(302, R"({"error":"moved"})"), "Server returned error response: moved"},
      {json(500, ""), "Other error: Server returned empty error response"},
      {json(502, "<html>"), "Failed to parse server response"},
      {net::HttpResponse{400, {{"Content-Type", "text/plain"}}, "invalid_grant"},
       "Failed to parse server response"},
  };
  for (const Case& c : cases) {
    // The outcome is a variant of tokens or a failure, so the alternative is checked before
    // std::get, which would throw on the wrong one.
    const TokenOutcome outcome = read_token_answer(c.response);
    if (c.failure == nullptr) {
      EXPECT_TRUE(std::holds_alternative<TokenResponse>(outcome)) << c.response.body;
    } else {
      ASSERT_TRUE(std::holds_alternative<TokenRequestFailure>(outcome)) << c.response.body;
      const Error& error = std::get<TokenRequestFailure>(outcome).error;
      EXPECT_EQ(error.message, c.failure);
      EXPECT_EQ(error.kind, c.kind) << c.response.body;
    }
  }
}

TEST(TokenExchange, AnUnreachableEndpointIsARequestFailure) {
  ExchangeRig rig;
  // Changed after discovery has succeeded, so the token request alone fails to connect.
  rig.client.token_endpoint = "http://127.0.0.1:1/oidc/token";
  const auto result = rig.exchange();
  ASSERT_FALSE(result.ok());
  // Only the start is compared, because the rest of the text comes from the failed request itself.
  EXPECT_TRUE(result.error().starts_with("OAuth code exchange failed: Request failed: ")) << result.error();
}

}  // namespace
}  // namespace velkora::auth
