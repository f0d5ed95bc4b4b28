/*
 * Runs whole sign-in attempts: begin_auth() discovers the provider, starts a loopback listener and
 * opens the browser, and a LoopbackClient then plays the browser returning to the callback. The
 * scripted provider supplies the discovery document and the token answers, so both the
 * authorization URL and the token request can be checked against each other. An attempt goes on in
 * the background after begin_auth() returns, holding the attempt flag and its port. Tests
 * therefore start attempts through begin(), which records them so that TearDown() can finish them.
 */
#include "auth/sign_in_attempt.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "auth/session_status.hpp"
#include "base/base64.hpp"
#include "dpop/digest.hpp"
#include "loopback_client.hpp"
#include "scripted_provider.hpp"
#include "sign_in_fixture.hpp"
#include "support/result_matchers.hpp"
#include "url/form_urlencoded.hpp"
#include "url/url.hpp"

namespace velkora::auth {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using testing::error_answer;
using testing::ScopedEnv;
using testing::ScriptedProvider;

// The values come back decoded, so redirect_uri can be compared directly with the callback URL. A
// URL without a query gives no fields.
url::FormFields query_of(const std::string& url) {
  return url::parse_form_urlencoded(url::parse(url).value().query().value_or(""));
}

// Returns the first match. A missing name gives an empty string, so a check that must notice
// absence also has to look at the size or the content.
std::string value_of(const url::FormFields& fields, const std::string& name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return {};
}

// The URL must name its port explicitly, as callback URLs do; otherwise value() has nothing to
// return.
std::uint16_t port_of(const std::string& callback_url) {
  return url::parse(callback_url).value().port().value();
}

// provider_ comes before issuer_ because the issuer's address is read from it, and being destroyed
// last it outlives the environment entries that refer to it.
class SignInAttemptTest : public testing::SignInTest {
 protected:
  ScriptedProvider provider_;
  ScopedEnv issuer_{"VELKORA_AUTH_ISSUER", provider_.issuer()};
  ScopedEnv web_{"WEB_BASE_URL", "https://web.velkora.test"};
  std::vector<std::string> running_;  // authorization URLs of the attempts started

  // Also called in the middle of a test to finish an attempt. The list is cleared afterwards, so
  // the second run does not contact listeners that are gone.
  void TearDown() override {
    // Ends the attempts a test left running, each with a callback whose exchange fails.
    for (const std::string& auth_url : running_) {
      const url::FormFields query = query_of(auth_url);
      // Queued before the callback is sent, because the callback is what makes the attempt ask the
      // token endpoint. The refusal ends the attempt without a session.
      provider_.queue_token_answer(error_answer("invalid_grant"));
      testing::LoopbackClient client(port_of(value_of(query, "redirect_uri")));
      client.send("GET /oauth/callback?code=c&state=" + value_of(query, "state") + " HTTP/1.1\r\n\r\n");
      (void)client.reply();
    }
    running_.clear();
    wait_until_ended();
  }
  // A poisoned lock reads as "not active", so waiting on it ends at once.
  bool attempt_active() {
    auto active = state_.attempt_active.lock();
    return active && **active;
  }
  void wait_until_ended() {
    // At most 500 waits of 10 ms, about five seconds. Running out of time is not reported here;
    // the caller's next check has to notice it.
    for (int i = 0; i < 500 && attempt_active(); ++i) std::this_thread::sleep_for(10ms);
  }
  // Only a successful start is recorded, since a failed one leaves no listener for TearDown() to
  // call.
  Result<DesktopAuthSession> begin() {
    auto session = begin_auth(state_, services_);
    if (session) running_.push_back(session->auth_url);
    return session;
  }
  // Gives "started" on success, so a test can compare one string whether it expects an error or
  // not.
  std::string error_of_begin() {
    const auto session = begin();
    return session ? "started" : session.error();
  }
};

// Follows one attempt from start to finish. The values in the authorization URL are kept and later
// compared with the token request, which shows that the challenge, the redirect address and the
// proof key all belong to the same attempt.
TEST_F(SignInAttemptTest, OpensTheAuthorizationPageAndCompletesThroughTheCallback) {
  const auto session = begin();
  ASSERT_THAT(session, IsOk());
  ASSERT_EQ(opened_, std::vector<std::string>{session->auth_url});
  EXPECT_TRUE(attempt_active());
  EXPECT_EQ(session->callback_url,
            "http://127.0.0.1:" + std::to_string(port_of(session->callback_url)) + "/oauth/callback");
  EXPECT_EQ(to_json(*session).dump(),
            R"({"authUrl":")" + session->auth_url + R"(","callbackUrl":")" + session->callback_url + R"("})");

  const std::string& url = session->auth_url;
  EXPECT_TRUE(
      url.starts_with(provider_.issuer() + "/auth?response_type=code&client_id=com.velkora.desktop&state="))
      << url;
  EXPECT_NE(url.find("&redirect_uri=http%3A%2F%2F127.0.0.1%3A"), std::string::npos);
  EXPECT_NE(url.find("&scope=openid+offline_access+graphql+chat&dpop_jkt="), std::string::npos);
  EXPECT_NE(url.find("&client_version=1.14.5&prompt=consent&nonce="), std::string::npos);
  const url::FormFields query = query_of(url);
  std::vector<std::string> names;
  for (const auto& [name, value] : query) names.push_back(name);
  // Comparing the full list fixes the order and also catches a parameter that is added, lost or
  // repeated.
  EXPECT_EQ(names, (std::vector<std::string>{"response_type", "client_id", "state", "code_challenge",
                                             "code_challenge_method", "redirect_uri", "scope", "dpop_jkt",
                                             "client_version", "prompt", "nonce"}));
  EXPECT_EQ(value_of(query, "redirect_uri"), session->callback_url);
  EXPECT_EQ(value_of(query, "code_challenge_method"), "S256");
  // 22 characters is the unpadded base64url length of 16 bytes: 128 bits at 6 per character,
  // rounded up. Likewise the 43 below are the 32 bytes of a SHA-256 digest.
  EXPECT_EQ(value_of(query, "state").size(), 22u);
  EXPECT_EQ(value_of(query, "nonce").size(), 22u);
  EXPECT_EQ(value_of(query, "code_challenge").size(), 43u);
  EXPECT_EQ(value_of(query, "dpop_jkt").size(), 43u);

  // The browser comes back; the provider redeems the code for tokens bound to the attempt's key.
  provider_.queue_token_answer(
      testing::token_answer({{"access_token", "at-1"},
                             {"token_type", "DPoP"},
                             {"refresh_token", "rt-1"},
                             {"id_token", testing::id_token(provider_.issuer(), value_of(query, "nonce"))}}));
  testing::LoopbackClient browser(port_of(session->callback_url));
  browser.send("GET /oauth/callback?code=the-code&state=" + value_of(query, "state") + " HTTP/1.1\r\n\r\n");
  EXPECT_TRUE(browser.reply().starts_with("HTTP/1.1 303 See Other\r\n"));
  // The session is looked at only once the attempt has ended, because the browser's reply alone
  // does not show that the tokens are in place.
  wait_until_ended();
  EXPECT_TRUE(session_status(state_)->authenticated);

  const auto token_requests = provider_.requests_to("/token");
  ASSERT_EQ(token_requests.size(), 1u);
  const url::FormFields form = url::parse_form_urlencoded(token_requests[0].body);
  // The verifier sent with the code is the one the challenge was made from.
  EXPECT_EQ(base::base64_encode(dpop::sha256(value_of(form, "code_verifier")), base::Base64Variant::url),
            value_of(query, "code_challenge"));
  EXPECT_EQ(value_of(form, "redirect_uri"), session->callback_url);
  // The part of the proof before the first dot is its header, which carries the public key that
  // signed it.
  const Json proof_header =
      Json::parse(base::base64_decode(
                      token_requests[0].header("DPoP").substr(0, token_requests[0].header("DPoP").find('.')),
                      base::Base64Variant::url)
                      .value());
  const Json& jwk = proof_header["jwk"];
  // A JWK thumbprint is the SHA-256 of the required members in alphabetical order without spaces,
  // so this text must match to the byte. The result has to equal the dpop_jkt announced in the
  // URL, which ties the code to this key.
  const std::string canonical = R"({"crv":"P-256","kty":"EC","x":")" + jwk["x"].get<std::string>() +
                                R"(","y":")" + jwk["y"].get<std::string>() + R"("})";
  EXPECT_EQ(base::base64_encode(dpop::sha256(canonical), base::Base64Variant::url),
            value_of(query, "dpop_jkt"));
}

TEST_F(SignInAttemptTest, OneAttemptAtATimeAndEachWithItsOwnValues) {
  const auto first = begin();
  ASSERT_THAT(first, IsOk());
  EXPECT_EQ(error_of_begin(), "An authentication attempt is already active");
  // The refused second start must leave the first attempt alone: its listener still accepts
  // connections and no second page was opened.
  EXPECT_TRUE(testing::port_open(port_of(first->callback_url)));
  EXPECT_EQ(opened_.size(), 1u);

  // Finishes the first attempt through its callback, since a new one is refused while the flag is
  // set.
  TearDown();
  EXPECT_FALSE(attempt_active());
  const auto second = begin();
  ASSERT_THAT(second, IsOk());
  EXPECT_NE(second->callback_url, first->callback_url);
  const auto a = query_of(first->auth_url);
  const auto b = query_of(second->auth_url);
  // These values protect a single attempt and must not be reused; two missing values would compare
  // equal and fail as well.
  for (const char* name : {"state", "nonce", "code_challenge", "dpop_jkt"}) {
    EXPECT_NE(value_of(a, name), value_of(b, name)) << name;
  }
}

TEST_F(SignInAttemptTest, ABrowserThatCannotOpenEndsTheAttempt) {
  std::string port_url;
  services_.open_browser = [&port_url](std::string_view url) -> Status {
    // Keeps the callback address seen by the browser command, because begin_auth() returns only an
    // error and the port could not be checked otherwise.
    port_url = value_of(query_of(std::string(url)), "redirect_uri");
    return make_error("Browser command exited unsuccessfully");
  };
  EXPECT_EQ(error_of_begin(), "Browser command exited unsuccessfully");
  EXPECT_FALSE(session_status(state_)->attempt_active);
  // The listener was already running when the browser was called, so the failure has to close it
  // as well as clear the flag.
  EXPECT_FALSE(testing::port_open(port_of(port_url)));
  // A new attempt can start at once.
  services_.open_browser = [](std::string_view) -> Status { return {}; };
  EXPECT_EQ(error_of_begin(), "started");
}

// Each case breaks one step that comes before the browser is opened. Whatever the step, the
// attempt flag must be cleared again, or the next case would fail with "already active" and not
// with its own error.
TEST_F(SignInAttemptTest, FailuresBeforeTheBrowserOpenNothing) {
  struct Case {
    const char* name;
    Json discovery_changes;             // null members are removed
    std::optional<std::string> issuer;  // replaces the provider's
    bool broken_http_client;
    const char* error;  // a prefix
  };
  const std::string issuer = provider_.issuer();
  const Case cases[] = {
      {"issuer differing by a slash",
       {{"issuer", issuer + "/"}},
       std::nullopt,
       false,
       "Failed to discover the authentication provider: Unexpected issuer URI"},
      {"no token endpoint",
       {{"token_endpoint", nullptr}},
       std::nullopt,
       false,
       "Authentication provider is missing its token endpoint"},
      {"no key set",
       {{"jwks_uri", provider_.origin() + "/none"}},
       std::nullopt,
       false,
       "Failed to discover the authentication provider: Failed to fetch the key set: Server returned status "
       "404"},
      {"no discovery document", Json::object(), "http://127.0.0.1:1/oidc", false,
       "Failed to discover the authentication provider: Request failed: "},
      {"empty issuer", Json::object(), "", false, "Invalid authentication issuer: "},
      {"no HTTP client", Json::object(), std::nullopt, true,
       "Failed to initialize OpenID discovery: no handles"},
  };
  const AuthServices original = services_;
  const Json document = provider_.discovery();
  // Each round starts again from the saved services and the unchanged document, so a fault does
  // not carry over into the next case.
  for (const Case& c : cases) {
    Json changed = document;
    for (const auto& [name, value] : c.discovery_changes.items()) {
      if (value.is_null())
        changed.erase(name);
      else
        changed[name] = value;
    }
    provider_.set_discovery(changed);
    // Covers the fixture's issuer for this round only; a case without one of its own uses the
    // provider's.
    const ScopedEnv env("VELKORA_AUTH_ISSUER", c.issuer.value_or(issuer));
    services_ = original;
    if (c.broken_http_client) {
      services_.http_client = [](const net::HttpClientOptions&) -> Result<std::unique_ptr<net::HttpClient>> {
        return make_error("no handles");
      };
    }
    const std::string error = error_of_begin();
    EXPECT_TRUE(error.starts_with(c.error)) << c.name << ": " << error;
    EXPECT_FALSE(attempt_active()) << c.name;
  }
  // Checked once after the loop, as opened_ collects the pages of all cases.
  EXPECT_TRUE(opened_.empty());
}

TEST_F(SignInAttemptTest, IssuerSlashesAndAnEndpointQueryAreKept) {
  const ScopedEnv slashes("VELKORA_AUTH_ISSUER", provider_.issuer() + "///");
  Json document = provider_.discovery();
  // The endpoint's own query must survive exactly, with "%20" left as it is, and the new
  // parameters follow after '&'. The fragment is dropped, since parameters placed behind it would
  // not reach the server.
  document["authorization_endpoint"] = provider_.issuer() + "/auth?tenant=a%20b#frag";
  provider_.set_discovery(document);
  const auto session = begin();
  ASSERT_THAT(session, IsOk());
  EXPECT_TRUE(session->auth_url.starts_with(provider_.issuer() + "/auth?tenant=a%20b&response_type=code&"))
      << session->auth_url;
  const auto discovery = provider_.requests_to("/.well-known/openid-configuration");
  ASSERT_EQ(discovery.size(), 1u);
  // Three trailing slashes on the issuer still lead to a path with a single slash before
  // ".well-known".
  EXPECT_EQ(discovery[0].target, "/oidc/.well-known/openid-configuration");
}

// After a fault under the lock the flag can no longer be relied on, so a start is refused and no
// attempt is assumed to be over.
TEST_F(SignInAttemptTest, APoisonedAttemptLockRefusesToStart) {
  try {
    auto held = state_.attempt_active.lock();
    throw std::runtime_error("fault");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(error_of_begin(), "Authentication attempt lock failed");
}

}  // namespace
}  // namespace velkora::auth
