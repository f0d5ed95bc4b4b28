/*
 * Checks how the allowed API origins are read from the environment, and how a session becomes an
 * authorization header plus a signed DPoP proof. The fixture sets its own origin list and key,
 * sign_in() puts a session in place through apply_token_response, and error_for() reduces a call
 * to one string. The URL is judged before the session, so the refusals need no sign-in, while an
 * allowed URL goes on to the session checks. Proofs are read back by decoding the parts of the
 * JWS.
 */
#include "auth/authorization_headers.hpp"

#include <gtest/gtest.h>

#include "auth/session_status.hpp"
#include "base/base64.hpp"
#include "dpop/jwk.hpp"
#include "dpop/proof.hpp"
#include "sign_in_fixture.hpp"
#include "support/result_matchers.hpp"

namespace velkora::auth {
namespace {

using Json = nlohmann::json;
using testing::ScopedEnv;

// Decodes one dot-separated part of a compact JWS as JSON: 0 is the header, 1 the claims. Each
// pass moves start just past the next dot, so for "aa.bb.cc" and index 1 start is 3 and the length
// 5 - 3 = 2, which gives "bb".
Json part(const std::string& jws, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = jws.find('.', start) + 1;
  const auto bytes =
      base::base64_decode(jws.substr(start, jws.find('.', start) - start), base::Base64Variant::url);
  return Json::parse(bytes->begin(), bytes->end());
}

TEST(ConfiguredApiOrigins, ComeFromTheEnvironmentOrTheBuiltInList) {
  {
    // An unset variable selects the built-in list, whereas an empty one, as in the cases below,
    // gives an empty list.
    const ScopedEnv unset("VELKORA_API_ORIGINS", std::nullopt);
    EXPECT_EQ(configured_api_origins(),
              (std::vector<std::string>{"https://api.velkora.com", "https://chat.velkora.com",
                                        "https://chat.staging.velkora.com"}));
  }
  struct Case {
    const char* value;
    std::vector<std::string> origins;
  };
  // Entries are split at commas, trimmed, stripped of all trailing slashes and dropped if nothing
  // remains. So " , / ," yields three pieces that all vanish, and the doubled slash after 8443
  // goes completely. The last case shows that trimming is not limited to ASCII blanks.
  const Case cases[] = {
      {" https://a.velkora.test/,, https://b.velkora.test:8443//",
       {"https://a.velkora.test", "https://b.velkora.test:8443"}},
      {"", {}},
      {" , / ,", {}},
      // Written as given: no case folding, default ports and paths stay.
      {"https://A.velkora.test,https://a.velkora.test:443,https://a.velkora.test/api",
       {"https://A.velkora.test", "https://a.velkora.test:443", "https://a.velkora.test/api"}},
      {"\xe2\x80\x83https://u.velkora.test\t", {"https://u.velkora.test"}},
  };
  for (const Case& c : cases) {
    const ScopedEnv env("VELKORA_API_ORIGINS", c.value);
    EXPECT_EQ(configured_api_origins(), c.origins) << c.value;
  }
}

class AuthorizationHeadersTest : public testing::SignInTest {
 protected:
  ScopedEnv origins_{"VELKORA_API_ORIGINS", "https://api.velkora.test, https://chat.velkora.test/"};
  dpop::SigningKey key_ = dpop::generate_signing_key().value();

  // The default lifetime of 600 seconds keeps the token well clear of expiry, so a test reaches
  // the signing step. A failed ASSERT here leaves only this helper, and the calling test carries
  // on.
  void sign_in(std::optional<std::string> nonce, std::uint64_t lifetime = 600) {
    ASSERT_TRUE(apply_token_response(state_, *keychain_,
                                     TokenResponse{"access-1", "DPoP", lifetime, "rt", {}, {}}, key_,
                                     std::move(nonce))
                    .ok());
  }
  std::string error_for(const std::string& url, const char* method = "GET") {
    const auto headers = authorization_headers(state_, *keychain_, method, std::nullopt, url);
    return headers ? "ok" : headers.error();
  }
};

TEST_F(AuthorizationHeadersTest, RefusesUrlsBeforeLookingAtTheSession) {
  struct Case {
    const char* url;
    const char* error;
  };
  // No one is signed in yet, so "not authenticated" means that the URL itself was accepted. The
  // evil.test host would pass a mere prefix comparison, and api.velkora.com is refused because the
  // variable replaces the built-in list instead of adding to it.
  const Case cases[] = {
      {"/graphql", "Invalid API URL"},
      {"not a url", "Invalid API URL"},
      {"http://api.velkora.test/graphql", "API URL must use HTTPS"},
      {"wss://chat.velkora.test/stream", "API URL must use HTTPS"},
      {"https://api.velkora.test.evil.test/graphql", "API URL is not an allowed Velkora endpoint"},
      {"https://api.velkora.test:8443/graphql", "API URL is not an allowed Velkora endpoint"},
      {"https://api.velkora.com/graphql", "API URL is not an allowed Velkora endpoint"},
      // Host case and the default port do not matter on the URL's side.
      {"https://API.Velkora.test:443/graphql", "Desktop session is not authenticated"},
      {"https://chat.velkora.test/stream", "Desktop session is not authenticated"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_for(c.url), c.error) << c.url;
  sign_in(std::nullopt);
  EXPECT_EQ(error_for("http://api.velkora.test/graphql"), "API URL must use HTTPS");

  const ScopedEnv odd("VELKORA_API_ORIGINS",
                      "https://API.velkora.test,https://api.velkora.test:443,https://api.velkora.test/x");
  EXPECT_EQ(error_for("https://api.velkora.test/x"), "API URL is not an allowed Velkora endpoint");
  const ScopedEnv none("VELKORA_API_ORIGINS", "");
  EXPECT_EQ(error_for("https://api.velkora.test/x"), "API URL is not an allowed Velkora endpoint");
}

TEST_F(AuthorizationHeadersTest, TellsSignedOutFromNeedingARefresh) {
  // An expired memory session without a stored one still counts as signed out.
  **state_.memory_session.lock() = MemorySession{"old", std::nullopt, 1};
  EXPECT_EQ(error_for("https://api.velkora.test/graphql"), "Desktop session is not authenticated");

  // Signing in fills both the memory session and the stored one. Clearing only the first leaves
  // something to refresh from, hence the different error.
  sign_in(std::nullopt);
  **state_.memory_session.lock() = std::nullopt;  // as right after start-up
  EXPECT_EQ(error_for("https://api.velkora.test/graphql"), "Desktop access token requires refresh");
  **state_.memory_session.lock() = MemorySession{"access-1", std::nullopt, unix_seconds_now()};
  // A token whose expiry equals the current second is already too old. If the clock ticks before
  // the call, the answer stays the same.
  EXPECT_EQ(error_for("https://api.velkora.test/graphql"), "Desktop access token requires refresh");
}

TEST_F(AuthorizationHeadersTest, SignsTheRequestWithTheSessionKeyAndToken) {
  sign_in("token-endpoint-nonce");
  const std::string url = "https://api.velkora.test/graphql/v1?op=Doc#frag";
  const auto headers = authorization_headers(state_, *keychain_, "post", std::nullopt, url);
  ASSERT_THAT(headers, IsOk());
  EXPECT_EQ(headers->authorization, "DPoP access-1");
  const Json header = part(headers->dpop, 0);
  EXPECT_EQ(header["jwk"], dpop::public_jwk(key_));
  const Json claims = part(headers->dpop, 1);
  EXPECT_EQ(claims["htm"], "POST");
  // The proof names the URL without its query and fragment, and the method in upper case although
  // "post" was passed.
  EXPECT_EQ(claims["htu"], "https://api.velkora.test/graphql/v1");
  EXPECT_EQ(claims["ath"], dpop::ath("access-1"));
  EXPECT_EQ(claims["nonce"], "token-endpoint-nonce");
  // This pins the key order and the compact form. The proof can be spliced in unescaped because
  // base64url text and dots need no JSON escaping.
  EXPECT_EQ(to_json(*headers).dump(),
            R"({"authorization":"DPoP access-1","dpop":")" + headers->dpop + R"("})");

  // The caller's nonce wins, even an empty one.
  for (const std::string given : {"service-nonce", ""}) {
    const auto with_nonce = authorization_headers(state_, *keychain_, "GET", given, url);
    ASSERT_THAT(with_nonce, IsOk());
    EXPECT_EQ(part(with_nonce->dpop, 1)["nonce"], given);
  }
}

TEST_F(AuthorizationHeadersTest, NoNonceAnywhereMeansNoNonceClaim) {
  sign_in(std::nullopt);
  const auto headers =
      authorization_headers(state_, *keychain_, "GET", std::nullopt, "https://api.velkora.test/");
  ASSERT_THAT(headers, IsOk());
  EXPECT_FALSE(part(headers->dpop, 1).contains("nonce"));
}

TEST_F(AuthorizationHeadersTest, UnusableStoredKeyIsReported) {
  // The memory session is given 60 more seconds so that the call gets past the expiry check and
  // fails on the 16 stored bytes, which do not form a usable key.
  store_raw_session("rt", std::vector<std::uint8_t>(16, 7));
  **state_.memory_session.lock() = MemorySession{"access-1", std::nullopt, unix_seconds_now() + 60};
  EXPECT_EQ(error_for("https://api.velkora.test/graphql"), "Stored DPoP key is invalid");
}

}  // namespace
}  // namespace velkora::auth
