/*
 * Exercises the refresh of a stored session against a scripted provider, from the request on the
 * wire to what the vault and memory hold afterwards. Most tests first store a session directly,
 * then script the token endpoint, call refresh() and compare both halves of the session. The later
 * ones run two operations at once and use promises to hold a request at the provider, so that the
 * overlap is certain and not left to timing. They check that a refresh token is not spent twice
 * and that a sign-out wins over a refresh already under way.
 */
#include "auth/session_refresh.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <thread>

#include "auth/sign_out.hpp"
#include "net/http_peer.hpp"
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

// The access token is the same in each answer, so tests tell one refresh from the next by the
// refresh token they pass in.
std::string refreshed(const std::string& refresh_token, std::vector<std::string> headers = {}) {
  return token_answer({{"access_token", "at-new"},
                       {"token_type", "DPoP"},
                       {"expires_in", 300},
                       {"refresh_token", refresh_token}},
                      std::move(headers));
}

// Member order matters here: provider_ must exist before issuer_ can put its address in the
// environment, where refresh() finds it.
class SessionRefreshTest : public testing::SignInTest {
 protected:
  ScriptedProvider provider_;
  // The two added slashes make each test that uses this issuer also depend on their being trimmed
  // before "/token" is appended.
  ScopedEnv issuer_{"VELKORA_AUTH_ISSUER", provider_.issuer() + "//"};
  dpop::SigningKey key_ = dpop::generate_signing_key().value();

  // Stores the session without contacting the provider, so the requests counted at "/token" come
  // from refreshes alone. "old-nonce" is there to be told apart from the nonces that the scripted
  // answers hand out.
  void sign_in() {
    ASSERT_TRUE(apply_token_response(state_, *keychain_, TokenResponse{"at-old", "DPoP", 600, "rt-1", {}, {}},
                                     key_, "old-nonce")
                    .ok());
  }
  // A vault that cannot be read and a vault without a session both give nullopt; the expectation
  // inside marks the test as failed in the first case, so the two are not confused.
  std::optional<std::string> stored_refresh_token() {
    auto stored = load_stored_session(state_, *keychain_);
    EXPECT_THAT(stored, IsOk());
    return stored.ok() && stored->has_value() ? std::optional<std::string>((*stored)->refresh_token)
                                              : std::nullopt;
  }
  // Returns a copy, and the lock is released before the caller looks at it. The lock must not be
  // poisoned, since its result is dereferenced unchecked.
  std::optional<MemorySession> memory() { return **state_.memory_session.lock(); }
  std::vector<std::optional<std::string>> proof_nonces() {
    return testing::proof_nonces(provider_.requests_to("/token"));
  }
};

// The kind is checked along with the text because callers can tell a missing session from an
// ordinary failure by it.
TEST_F(SessionRefreshTest, WithoutAStoredSessionNothingIsSent) {
  const auto status = refresh(state_, services_);
  ASSERT_THAT(status, IsErrorWith("Desktop session is not authenticated"));
  EXPECT_EQ(status.kind(), ErrorKind::not_authenticated);
  EXPECT_TRUE(provider_.requests_to("/token").empty());
}

TEST_F(SessionRefreshTest, RenewsTheSessionAfterTheNonceChallenge) {
  sign_in();
  // The order of the two answers is the scenario: the first request is refused with a nonce, and
  // the repeat, which has to carry that nonce, succeeds.
  provider_.queue_token_answer(error_answer("use_dpop_nonce", "n-1"));
  provider_.queue_token_answer(refreshed("rt-2"));
  const auto status = refresh(state_, services_);
  ASSERT_THAT(status, IsOk());
  EXPECT_TRUE(status->authenticated);
  EXPECT_EQ(status->expires_at, memory()->expires_at);

  const auto requests = provider_.requests_to("/token");
  ASSERT_EQ(requests.size(), 2u);
  // The issuer's trailing slashes are gone; no discovery happens.
  EXPECT_EQ(requests[0].target, "/oidc/token");
  EXPECT_TRUE(provider_.requests_to("/.well-known/openid-configuration").empty());
  EXPECT_EQ(
      requests[1].body,
      "grant_type=refresh_token&refresh_token=rt-1&client_id=com.velkora.desktop&client_version=1.14.5");
  EXPECT_EQ(requests[1].header("X-Velkora-Client-Id"), "com.velkora.desktop");
  EXPECT_EQ(jws_claims(requests[1].header("DPoP"))["htu"], provider_.issuer() + "/token");
  // The first proof has no nonce even though memory held "old-nonce" from sign_in(); only the
  // retry carries one, taken from the challenge.
  EXPECT_EQ(proof_nonces(), (std::vector<std::optional<std::string>>{std::nullopt, "n-1"}));

  EXPECT_EQ(stored_refresh_token(), "rt-2");
  EXPECT_EQ(memory()->access_token, "at-new");
  // The successful answer carried no nonce, so the challenge's one is remembered.
  EXPECT_EQ(memory()->dpop_nonce, "n-1");
  // The proofs were signed with the key kept for the stored record, not one rebuilt for this refresh.
  EXPECT_TRUE(state_.stored_key.lock().value()->has_value());
}

TEST_F(SessionRefreshTest, RemembersTheLatestNonceOfTheTokenEndpoint) {
  sign_in();
  provider_.queue_token_answer(refreshed("rt-2", {"DPoP-Nonce: n-latest"}));
  ASSERT_THAT(refresh(state_, services_), IsOk());
  EXPECT_EQ(memory()->dpop_nonce, "n-latest");
  EXPECT_EQ(provider_.requests_to("/token").size(), 1u);
}

// A refusal without a nonce is final: one request is made, then both the stored record and the
// memory session are removed.
TEST_F(SessionRefreshTest, InvalidGrantEndsTheSession) {
  sign_in();
  provider_.queue_token_answer(error_answer("invalid_grant"));
  const auto status = refresh(state_, services_);
  ASSERT_THAT(status, IsErrorWith("Desktop session is not authenticated"));
  EXPECT_EQ(status.kind(), ErrorKind::not_authenticated);
  EXPECT_EQ(provider_.requests_to("/token").size(), 1u);
  EXPECT_FALSE(memory().has_value());
  EXPECT_EQ(stored_refresh_token(), std::nullopt);
  EXPECT_EQ(to_json(*session_status(state_)).dump(),
            R"({"authenticated":false,"attemptActive":false,"expiresAt":null})");
}

// None of these outcomes proves the refresh token invalid, so the old session must survive each of
// them in the vault and in memory. The table also fixes how many requests each one takes: an error
// that brings a nonce is retried once, others are not.
TEST_F(SessionRefreshTest, OtherFailuresChangeNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    std::string error;
    std::size_t requests;
    ErrorKind kind = ErrorKind::failed;
  };
  const Case cases[] = {
      {"refused twice",
       {error_answer("use_dpop_nonce", "n-1"), error_answer("use_dpop_nonce", "n-2")},
       "OAuth refresh failed: Server returned error response: use_dpop_nonce",
       2},
      // The second attempt's failure decides, and it is no refusal.
      {"invalid_grant, then no answer",
       {error_answer("invalid_grant", "n-1"), ""},
       "OAuth refresh failed: Request failed: ",
       2},
      {"server error",
       {error_answer("server_error", std::nullopt, 500)},
       "OAuth refresh failed: Server returned error response: server_error",
       1},
      {"no new refresh token",
       {token_answer({{"access_token", "at-new"}, {"token_type", "DPoP"}})},
       "Authorization server did not return a refresh token",
       1},
  };
  for (const Case& c : cases) {
    // A provider per case starts the request count at zero and leaves no unused answers behind for
    // the next case. Signing in again puts "rt-1" and "at-old" back as the baseline.
    ScriptedProvider provider;
    const ScopedEnv issuer("VELKORA_AUTH_ISSUER", provider.issuer());
    sign_in();
    for (const std::string& answer : c.answers) provider.queue_token_answer(answer);
    const auto status = refresh(state_, services_);
    ASSERT_FALSE(status.ok()) << c.name;
    // Only the start is compared, as the text of a transport failure may continue with details
    // that the table leaves open.
    EXPECT_TRUE(status.error().starts_with(c.error)) << c.name << ": " << status.error();
    EXPECT_EQ(status.kind(), c.kind) << c.name;
    EXPECT_EQ(provider.requests_to("/token").size(), c.requests) << c.name;
    EXPECT_EQ(stored_refresh_token(), "rt-1") << c.name;
    EXPECT_EQ(memory()->access_token, "at-old") << c.name;
  }
}

TEST_F(SessionRefreshTest, UnusableIssuerIsReported) {
  sign_in();
  const ScopedEnv empty("VELKORA_AUTH_ISSUER", "");
  const auto status = refresh(state_, services_);
  ASSERT_FALSE(status.ok());
  EXPECT_TRUE(status.error().starts_with("Invalid authentication issuer: ")) << status.error();
  EXPECT_EQ(stored_refresh_token(), "rt-1");
}

TEST_F(SessionRefreshTest, ClearingFailureIsReportedWithTheRefusal) {
  sign_in();
  // With `false` as the last argument the error comes back unchanged and both halves of the
  // session stay.
  const Error kept = clear_invalid_session(state_, *keychain_, make_error("OAuth refresh failed: x"), false);
  EXPECT_EQ(kept.message, "OAuth refresh failed: x");
  EXPECT_EQ(kept.kind, ErrorKind::failed);
  EXPECT_TRUE(memory().has_value());
  EXPECT_EQ(stored_refresh_token(), "rt-1");

  // A later run of the program, whose keychain cannot be read: the vault does not open, so nothing is
  // cleared.
  DesktopAuthState next_run = initialize_in(dir_.path()).value();
  **next_run.memory_session.lock() = MemorySession{"at", std::nullopt, unix_seconds_now() + 60};
  keychain_->faults.read = "locked";
  const Error refused = clear_invalid_session(
      next_run, *keychain_, make_error(ErrorKind::not_authenticated, "OAuth refresh failed: y"), true);
  // Both messages are kept, joined by "; ", while the kind stays that of the refusal. A caller
  // therefore still sees not_authenticated and not a storage failure.
  EXPECT_EQ(refused.message, "OAuth refresh failed: y; Failed to read OS credential storage: locked");
  EXPECT_EQ(refused.kind, ErrorKind::not_authenticated);
  // The memory session goes even though the vault could not be opened, so this run stops using the
  // refused session.
  EXPECT_FALSE((*next_run.memory_session.lock())->has_value());
}

// The provider holds the first refresh until the second has had time to start. Whether the second
// then shares the first result or sends a request of its own is left open; what counts is that no
// refresh token appears twice.
TEST_F(SessionRefreshTest, RefreshesOfTwoPagesNeverSpendOneTokenTwice) {
  sign_in();
  std::promise<void> first_in_flight;
  std::promise<void> release_first;
  std::shared_future<void> released = release_first.get_future().share();
  int issued = 1;
  provider_.set_default_token_answer([&](const testing::HttpPeer::Request&) {
    // `issued` is still 1 only during the first request, so only that one signals and waits. A
    // second set_value on the same promise would throw.
    if (issued == 1) {
      first_in_flight.set_value();
      released.wait();
    }
    // The increment comes first, so the first answer carries "rt-2", the next one "rt-3".
    return refreshed("rt-" + std::to_string(++issued));
  });
  auto first = std::async(std::launch::async, [this] { return refresh(state_, services_); });
  first_in_flight.get_future().wait();
  auto second = std::async(std::launch::async, [this] { return refresh(state_, services_); });
  // Give the second call time to arrive while the first is at the provider; it must not send rt-1 again.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  release_first.set_value();
  const auto first_status = first.get();
  const auto second_status = second.get();
  ASSERT_THAT(first_status, IsOk());
  ASSERT_THAT(second_status, IsOk());
  EXPECT_TRUE(second_status->authenticated);

  std::vector<std::string> spent;
  for (const auto& request : provider_.requests_to("/token")) {
    const std::string body = request.body;
    // 14 is the length of "refresh_token=". The "refresh_token" in "grant_type=refresh_token&" is
    // followed by '&' and does not match, so the search finds the parameter at offset 25; the
    // value starts at 39 and "rt-1" ends before the '&' at 43.
    const auto start = body.find("refresh_token=") + 14;
    spent.push_back(body.substr(start, body.find('&', start) - start));
  }
  ASSERT_FALSE(spent.empty());
  EXPECT_EQ(spent[0], "rt-1");
  // A set drops duplicates, so equal sizes mean that each token was sent once.
  EXPECT_EQ(std::set<std::string>(spent.begin(), spent.end()).size(), spent.size());
  // The vault must end with the token issued last: "rt-2" after one request, "rt-3" after two.
  EXPECT_EQ(stored_refresh_token(), "rt-" + std::to_string(issued));
}

// The peer accepts connections but does not answer, so the refresh can end only by its time limit.
// Both callers must get that same result from a single connection.
TEST_F(SessionRefreshTest, CallersShareOneStalledRefreshWhichEndsAtTheStallLimit) {
  using namespace std::chrono_literals;
  sign_in();
  testing::StallingPeer stalled;
  const ScopedEnv issuer("VELKORA_AUTH_ISSUER", stalled.origin());
  AuthServices impatient = services_;
  impatient.http_client = [](net::HttpClientOptions options) {
    // Shortened so the test ends quickly; the second value is the one that the expected message
    // repeats as 1500 ms.
    options.timeouts = {1s, 1500ms};
    return net::create_http_client(options);
  };
  auto first = std::async(std::launch::async, [&] { return refresh(state_, impatient); });
  while (stalled.connections() == 0) std::this_thread::sleep_for(10ms);
  // Started only after the peer has seen a connection, so the first refresh is already in flight
  // when this caller arrives.
  auto second = std::async(std::launch::async, [&] { return refresh(state_, impatient); });

  // While the refresh waits for the provider, the vault and the memory session are free.
  EXPECT_EQ(stored_refresh_token(), "rt-1");
  EXPECT_EQ(memory()->access_token, "at-old");
  // The first refresh is still pending here, which shows that the two reads above did not have to
  // wait for it to finish.
  EXPECT_EQ(first.wait_for(0s), std::future_status::timeout);

  const std::string timed_out =
      "OAuth refresh failed: Request failed: Request timed out: nothing was sent or received for 1500 ms";
  const auto first_status = first.get();
  const auto second_status = second.get();
  ASSERT_FALSE(first_status.ok());
  EXPECT_EQ(first_status.error(), timed_out);
  ASSERT_FALSE(second_status.ok());
  EXPECT_EQ(second_status.error(), timed_out);
  EXPECT_EQ(stalled.connections(), 1u) << "the second caller waited for the first one's request";
  // A time-out is no refusal: the session stays, and the next call tries again.
  EXPECT_EQ(stored_refresh_token(), "rt-1");
  EXPECT_EQ(memory()->access_token, "at-old");
  EXPECT_FALSE(refresh(state_, impatient).ok());
  // The failed refresh is not kept as a shared result: a later call opens a connection of its own.
  EXPECT_EQ(stalled.connections(), 2u);
}

// Sign-out happens while the provider holds the refresh, and the provider then answers with valid
// tokens. Those tokens must be discarded, or the user would be signed in again after signing out.
TEST_F(SessionRefreshTest, ARefreshInFlightDuringSignOutDoesNotStoreItsTokens) {
  sign_in();
  std::promise<void> in_flight;
  std::promise<void> signed_out;
  provider_.set_default_token_answer([&](const testing::HttpPeer::Request&) {
    // Each promise can be used once, so this answer serves exactly one token request.
    in_flight.set_value();
    signed_out.get_future().wait();
    return refreshed("rt-2");
  });
  auto refreshing = std::async(std::launch::async, [this] { return refresh(state_, services_); });
  in_flight.get_future().wait();
  // This sign-out revokes nothing (no HTTP client), so it does not wait for the busy provider.
  AuthServices offline = services_;
  offline.http_client = [](const net::HttpClientOptions&) -> Result<std::unique_ptr<net::HttpClient>> {
    return make_error("offline");
  };
  ASSERT_THAT(logout(state_, offline), IsOk());
  // Released only after logout() has returned. If sign-out waited for the running refresh, neither
  // could go on and the test would hang.
  signed_out.set_value();
  const auto status = refreshing.get();
  ASSERT_THAT(status, IsErrorWith("Desktop session is not authenticated"));
  EXPECT_EQ(stored_refresh_token(), std::nullopt);
  EXPECT_FALSE(memory().has_value());
}

}  // namespace
}  // namespace velkora::auth
