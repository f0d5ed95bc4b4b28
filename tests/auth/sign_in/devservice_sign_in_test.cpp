// The sign-in against the project's real OpenID provider (devservice), with its scripted browser as the
// system browser: DPoP nonce challenges, RS256 and ES256 ID tokens made by an independent JOSE
// implementation, refresh token rotation, refusal and revocation.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <thread>

#include "auth/session_refresh.hpp"
#include "auth/session_status.hpp"
#include "auth/sign_in_attempt.hpp"
#include "auth/sign_out.hpp"
#include "devservice.hpp"
#include "os/process.hpp"
#include "sign_in_fixture.hpp"
#include "support/result_matchers.hpp"

namespace velkora::auth {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using testing::Devservice;
using testing::ScopedEnv;

class DevserviceSignInTest : public testing::SignInTest {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    service_ = Devservice::start(why);
    skip_reason_ = why;
  }
  static void TearDownTestSuite() { service_.reset(); }

  void SetUp() override {
    if (!service_) GTEST_SKIP() << skip_reason_;
    service_->control("POST", "/reset", Json::object());
    const Json account = service_->control("GET", "/accounts")["accounts"][0];
    sub_ = account["sub"];
    env_.emplace_back("VELKORA_AUTH_ISSUER", service_->issuer());
    // Not an https site: the browser gets the listener's own page instead of a redirect off this machine.
    env_.emplace_back("WEB_BASE_URL", service_->origin());
    env_.emplace_back(
        "PATH", (std::filesystem::path(VELKORA_SOURCE_DIR) / "e2e" / "bin").string() + ":" + getenv("PATH"));
    env_.emplace_back("SCRIPTED_BROWSER_LOG", (dir_.path() / "browser.jsonl").string());
    env_.emplace_back("SCRIPTED_BROWSER_FOLLOW", service_->origin());
    env_.emplace_back("SCRIPTED_BROWSER_FILL",
                      Json{{"login", account["login"]}, {"password", service_->password()}}.dump());
    // The scripted browser as the system's opener; how the program finds and starts the desktop's opener has
    // tests of its own.
    services_.open_browser = [](std::string_view url) -> Status {
      const auto status = os::run_program({"xdg-open", std::string(url)});
      if (!status) return status.failure("Failed to open browser: ");
      if (status.value() != 0) return make_error("Browser command exited unsuccessfully");
      return {};
    };
  }

  // Signs in through the scripted browser and waits for the attempt to end.
  void sign_in() {
    const auto session = begin_auth(state_, services_);
    ASSERT_THAT(session, IsOk());
    for (int i = 0; i < 600 && **state_.attempt_active.lock(); ++i) std::this_thread::sleep_for(50ms);
    ASSERT_FALSE(**state_.attempt_active.lock()) << "the browser did not come back";
    const auto status = session_status(state_);
    ASSERT_TRUE(status->authenticated) << "sign-in failed; see the [desktop-auth] line above";
  }
  std::string stored_refresh_token() {
    auto stored = load_stored_session(state_, *keychain_);
    return stored.ok() && stored->has_value() ? (*stored)->refresh_token : std::string();
  }
  Json token_requests() { return service_->control("GET", "/requests?path=/oidc/token")["requests"]; }

  static std::unique_ptr<Devservice> service_;
  static std::string skip_reason_;
  std::string sub_;
  std::list<ScopedEnv> env_;
};

std::unique_ptr<Devservice> DevserviceSignInTest::service_;
std::string DevserviceSignInTest::skip_reason_;

std::string form_value(const Json& request, const std::string& name) {
  for (const Json& pair : request.value("form", Json::array())) {
    if (pair[0] == name) return pair[1];
  }
  return {};
}

TEST_F(DevserviceSignInTest, SignsInWithEitherIdTokenAlgorithmAfterTheNonceChallenge) {
  for (const char* algorithm : {"ES256", "RS256"}) {
    service_->control("POST", "/reset", {{"idTokenAlg", algorithm}});
    sign_in();
    const auto status = session_status(state_);
    EXPECT_EQ(status->sub, sub_) << algorithm;
    EXPECT_FALSE(stored_refresh_token().empty()) << algorithm;
    EXPECT_TRUE((*state_.memory_session.lock())->value().dpop_nonce.has_value()) << algorithm;
    // The first code request is refused for want of a nonce, the second redeems the same code.
    const Json requests = token_requests();
    ASSERT_EQ(requests.size(), 2u) << algorithm;
    EXPECT_EQ(form_value(requests[0], "code"), form_value(requests[1], "code"));
    EXPECT_EQ(form_value(requests[1], "client_version"), "1.14.5");
  }
}

TEST_F(DevserviceSignInTest, RefreshRotatesTheRefreshToken) {
  sign_in();
  const std::string first = stored_refresh_token();
  const auto status = refresh(state_, services_);
  ASSERT_THAT(status, IsOk());
  EXPECT_TRUE(status->authenticated);
  EXPECT_EQ(status->sub, sub_);
  const std::string second = stored_refresh_token();
  EXPECT_FALSE(second.empty());
  EXPECT_NE(second, first);
  ASSERT_THAT(refresh(state_, services_), IsOk());
  EXPECT_NE(stored_refresh_token(), second);
}

TEST_F(DevserviceSignInTest, ARefusedRefreshEndsTheSession) {
  sign_in();
  service_->control("POST", "/token-answers", {{"error", "invalid_grant"}, {"grantType", "refresh_token"}});
  const auto status = refresh(state_, services_);
  ASSERT_THAT(status, IsErrorWith("Desktop session is not authenticated"));
  EXPECT_EQ(to_json(*session_status(state_)).dump(),
            R"({"authenticated":false,"attemptActive":false,"expiresAt":null})");
  EXPECT_FALSE(load_stored_session(state_, *keychain_)->has_value());
}

TEST_F(DevserviceSignInTest, SignOutRevokesTheGrantAtTheProvider) {
  sign_in();
  const auto stored = load_stored_session(state_, *keychain_);
  ASSERT_TRUE(stored.ok() && stored->has_value());
  ASSERT_THAT(logout(state_, services_), IsOk());
  const Json revocations = service_->control("GET", "/requests?path=/oidc/revoke")["requests"];
  ASSERT_EQ(revocations.size(), 1u);
  EXPECT_EQ(revocations[0]["form"], Json::array({Json::array({"token", (*stored)->refresh_token}),
                                                 Json::array({"client_id", "com.velkora.desktop"})}));
  EXPECT_FALSE(load_stored_session(state_, *keychain_)->has_value());

  // The revoked refresh token no longer works, even with the key it is bound to.
  const auto key = dpop::signing_key_from_bytes((*stored)->dpop_key).value();
  const GrantResult result = run_with_nonce_retry([&](std::optional<std::string> nonce) {
    return exchange_refresh_once(services_.http_client, (*stored)->refresh_token, key, std::move(nonce));
  });
  ASSERT_TRUE(std::holds_alternative<GrantAttempt::Failure>(result.outcome));
  const auto& failure = std::get<GrantAttempt::Failure>(result.outcome);
  EXPECT_TRUE(failure.invalid_grant) << failure.error.message;
  EXPECT_EQ(failure.error.kind, ErrorKind::not_authenticated);
}

}  // namespace
}  // namespace velkora::auth
