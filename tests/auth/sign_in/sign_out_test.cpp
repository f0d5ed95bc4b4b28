/*
 * Signs a state in against a scripted local provider, calls logout, and then checks the requests
 * the provider received, the stored session and the session in memory. An unreachable provider
 * still lets logout succeed and empty both sessions. An unusable stored key or a poisoned session
 * lock makes logout fail and leaves the stored session in place.
 */
#include "auth/sign_out.hpp"

#include <gtest/gtest.h>

#include "auth/session_status.hpp"
#include "scripted_provider.hpp"
#include "sign_in_fixture.hpp"
#include "support/result_matchers.hpp"

namespace velkora::auth {
namespace {

using Json = nlohmann::json;
using testing::jws_claims;
using testing::ScopedEnv;
using testing::ScriptedProvider;

class SignOutTest : public testing::SignInTest {
 protected:
  ScriptedProvider provider_;
  // Must come after provider_, whose address it reads. Members are destroyed in reverse, so the
  // old variable is back before the provider goes.
  ScopedEnv issuer_{"VELKORA_AUTH_ISSUER", provider_.issuer()};
  dpop::SigningKey key_ = dpop::generate_signing_key().value();

  void sign_in() {
    ASSERT_TRUE(
        apply_token_response(state_, *keychain_, TokenResponse{"at", "DPoP", 600, "rt-1", {}, {}}, key_, "n")
            .ok());
  }
  bool stored() { return load_stored_session(state_, *keychain_)->has_value(); }
  bool in_memory() { return (*state_.memory_session.lock())->has_value(); }
};

TEST_F(SignOutTest, RevokesTheRefreshTokenAndClearsTheSession) {
  sign_in();
  ASSERT_THAT(logout(state_, services_), IsOk());
  const auto revocations = provider_.requests_to("/revoke");
  ASSERT_EQ(revocations.size(), 1u);
  EXPECT_EQ(revocations[0].method, "POST");
  EXPECT_EQ(revocations[0].body, "token=rt-1&client_id=com.velkora.desktop");
  EXPECT_EQ(revocations[0].count("DPoP"), 1u);
  EXPECT_EQ(revocations[0].count("X-Velkora-Client-Id"), 0u);
  const Json proof = jws_claims(revocations[0].header("DPoP"));
  EXPECT_EQ(proof["htm"], "POST");
  EXPECT_EQ(proof["htu"], provider_.issuer() + "/revoke");
  // sign_in passed the nonce "n", yet the proof for the revocation goes out without one.
  EXPECT_FALSE(proof.contains("nonce"));
  EXPECT_FALSE(proof.contains("ath"));
  EXPECT_FALSE(stored());
  EXPECT_FALSE(in_memory());
  EXPECT_EQ(to_json(*session_status(state_)).dump(),
            R"({"authenticated":false,"attemptActive":false,"expiresAt":null})");
}

TEST_F(SignOutTest, WithoutAStoredSessionOnlyTheMemoryIsEmptied) {
  **state_.memory_session.lock() = MemorySession{"at", std::nullopt, unix_seconds_now() + 60};
  ASSERT_THAT(logout(state_, services_), IsOk());
  EXPECT_TRUE(provider_.requests_to("/revoke").empty());
  EXPECT_FALSE(in_memory());
}

TEST_F(SignOutTest, AnUnreachableProviderDoesNotKeepTheUserSignedIn) {
  sign_in();
  // Covers the value set by issuer_ for this test body only. The inner guard ends first and puts
  // the provider's address back, then issuer_ restores what was there before the fixture.
  const ScopedEnv gone("VELKORA_AUTH_ISSUER", "http://127.0.0.1:1/oidc");
  ASSERT_THAT(logout(state_, services_), IsOk());
  EXPECT_FALSE(stored());
  EXPECT_FALSE(in_memory());
}

TEST_F(SignOutTest, AnUnusableStoredKeyKeepsTheSession) {
  // The record is 33 bytes, one more than the 32-byte key it replaces, so logout fails on reading
  // the key, before it sends a request or clears a session.
  store_raw_session("rt-1", std::vector<std::uint8_t>(33, 1));
  **state_.memory_session.lock() = MemorySession{"at", std::nullopt, unix_seconds_now() + 60};
  const auto status = logout(state_, services_);
  ASSERT_THAT(status, IsErrorWith("Stored DPoP key is invalid"));
  EXPECT_TRUE(stored());
  EXPECT_TRUE(in_memory());
  EXPECT_TRUE(provider_.requests_to("/revoke").empty());
}

TEST_F(SignOutTest, APoisonedSessionLockLeavesTheStoredSession) {
  sign_in();
  try {
    // The guard is still held when the exception unwinds the stack, and that is what poisons the
    // lock. in_memory() would take the same lock, so only the stored session is checked below.
    auto held = state_.memory_session.lock();
    throw std::runtime_error("fault");
  } catch (const std::runtime_error&) {
  }
  const auto status = logout(state_, services_);
  ASSERT_THAT(status, IsErrorWith("Session lock failed"));
  EXPECT_TRUE(stored());
}

}  // namespace
}  // namespace velkora::auth
