/*
 * Checks how a token response becomes a session and how that session is reported.
 * apply_token_response() writes the vault first and memory second, and the failure tests stop it
 * at different points to show what is left behind. The status tests set the memory session and the
 * attempt flag directly and compare the resulting JSON. The last test covers reading the subject
 * from an access token, which is done without verifying the token.
 */
#include "auth/session_status.hpp"

#include <gtest/gtest.h>

#include "auth/session_vault.hpp"
#include "base/base64.hpp"
#include "sign_in_fixture.hpp"
#include "support/result_matchers.hpp"

namespace velkora::auth {
namespace {

using Json = nlohmann::json;

// The exception unwinds through `held`, so the lock is released while an exception is in flight;
// that marks the cell as poisoned, and later lock() calls on it report an error. The exception
// itself ends here.
template <class T>
void poison(const SharedCell<T>& cell) {
  try {
    auto held = cell.lock();
    throw std::runtime_error("fault while holding the lock");
  } catch (const std::runtime_error&) {
  }
}

// The payload goes in as given, not encoded, so that a test can also pass text that is not valid
// base64url.
std::string token_with_payload(const std::string& payload) {
  return base::base64_encode(std::string(R"({"alg":"RS256"})"), base::Base64Variant::url) + "." + payload +
         ".c2ln";
}

// Passing nullopt stands for a member the provider left out: the lifetime then has to come from a
// default, and a missing refresh token is an error.
TokenResponse tokens(std::optional<std::uint64_t> expires_in,
                     std::optional<std::string> refresh_token = "rt-1") {
  return TokenResponse{"access-1", "DPoP", expires_in, std::move(refresh_token), std::nullopt, std::nullopt};
}

class SessionStatusTest : public testing::SignInTest {
 protected:
  dpop::SigningKey key_ = dpop::generate_signing_key().value();

  // Bypasses the vault, which allows states that apply_token_response() would not leave, such as a
  // session that is already expiring.
  void set_memory(std::optional<MemorySession> session) {
    **state_.memory_session.lock() = std::move(session);
  }
  std::optional<MemorySession> memory() { return **state_.memory_session.lock(); }
};

TEST_F(SessionStatusTest, AppliedResponseIsStoredAndHeldInMemory) {
  const std::uint64_t before = unix_seconds_now();
  ASSERT_THAT(apply_token_response(state_, *keychain_, tokens(std::nullopt), key_, "nonce-1"), IsOk());
  const std::uint64_t after = unix_seconds_now();

  const auto session = memory();
  ASSERT_TRUE(session.has_value());
  EXPECT_EQ(session->access_token, "access-1");
  EXPECT_EQ(session->dpop_nonce, "nonce-1");
  // Without expires_in the session lasts 600 seconds from a moment between the two clock readings.
  // If they were 1000 and 1001, the expiry would have to lie from 1600 to 1601.
  EXPECT_GE(session->expires_at, before + 600);
  EXPECT_LE(session->expires_at, after + 600);

  const auto stored = load_stored_session(state_, *keychain_);
  ASSERT_TRUE(stored.ok() && stored->has_value());
  EXPECT_EQ((*stored)->refresh_token, "rt-1");
  std::array<std::uint8_t, 32> scalar{};
  key_.export_private_bytes(scalar);
  // The stored record holds the private scalar of the very key passed in; later refreshes need it
  // to sign proofs with the key the tokens are bound to.
  EXPECT_EQ((*stored)->dpop_key, base::SecretBytes(scalar.begin(), scalar.end()));

  // The next response replaces both halves; its lifetime comes from expires_in, and no nonce means none.
  ASSERT_TRUE(apply_token_response(state_, *keychain_, TokenResponse{"access-2", "DPoP", 30, "rt-2", {}, {}},
                                   key_, std::nullopt)
                  .ok());
  EXPECT_EQ(memory()->access_token, "access-2");
  EXPECT_EQ(memory()->dpop_nonce, std::nullopt);
  EXPECT_LE(memory()->expires_at, unix_seconds_now() + 30);
  EXPECT_EQ((*load_stored_session(state_, *keychain_))->refresh_token, "rt-2");
}

TEST_F(SessionStatusTest, ResponseWithoutRefreshTokenChangesNothing) {
  ASSERT_THAT(apply_token_response(state_, *keychain_, tokens(600, "rt-1"), key_, std::nullopt), IsOk());
  // This response differs from the first in its lifetime and nonce too, so a partial update would
  // show: the nonce would become "n".
  const auto status = apply_token_response(state_, *keychain_, tokens(900, std::nullopt), key_, "n");
  ASSERT_THAT(status, IsErrorWith("Authorization server did not return a refresh token"));
  EXPECT_EQ(memory()->access_token, "access-1");
  EXPECT_EQ(memory()->dpop_nonce, std::nullopt);
  EXPECT_EQ((*load_stored_session(state_, *keychain_))->refresh_token, "rt-1");
}

// The vault is written before memory, so when storage cannot be opened no session appears in
// memory that a restart would lose.
TEST_F(SessionStatusTest, StoringFailureLeavesTheMemorySessionAlone) {
  keychain_->faults.open = "keychain gone";
  const auto status = apply_token_response(state_, *keychain_, tokens(600), key_, std::nullopt);
  ASSERT_THAT(status, IsErrorWith("Failed to open OS credential storage: keychain gone"));
  EXPECT_FALSE(memory().has_value());
}

// The opposite failure: the vault write has already succeeded when the memory lock fails, so the
// call reports an error although the session is stored.
TEST_F(SessionStatusTest, PoisonedMemoryLockFailsAfterTheSessionWasStored) {
  poison(state_.memory_session);
  const auto status = apply_token_response(state_, *keychain_, tokens(600), key_, std::nullopt);
  ASSERT_THAT(status, IsErrorWith("Session lock failed"));
  EXPECT_TRUE(load_stored_session(state_, *keychain_)->has_value());
  EXPECT_EQ(session_status(state_).error(), "Session lock failed");
}

TEST_F(SessionStatusTest, PoisonedAttemptLockFailsTheStatus) {
  poison(state_.attempt_active);
  EXPECT_EQ(session_status(state_).error(), "Authentication attempt lock failed");
}

TEST_F(SessionStatusTest, ReportsTheMemorySessionAndTheAttempt) {
  const std::uint64_t now = unix_seconds_now();
  const std::string sub_token =
      token_with_payload(base::base64_encode(std::string(R"({"sub":"user-7"})"), base::Base64Variant::url));
  struct Case {
    const char* name;
    std::optional<MemorySession> session;
    bool attempt;
    const char* json;
  };
  const auto at = [](std::uint64_t t) { return std::to_string(t); };
  // Only the signed-out states fit a table of fixed JSON; the signed-in ones below contain an
  // expiry computed from the current time.
  const Case cases[] = {
      {"signed out", std::nullopt, false,
       R"({"authenticated":false,"attemptActive":false,"expiresAt":null})"},
      {"signed out while an attempt runs", std::nullopt, true,
       R"({"authenticated":false,"attemptActive":true,"expiresAt":null})"},
  };
  for (const Case& c : cases) {
    set_memory(c.session);
    **state_.attempt_active.lock() = c.attempt;
    const auto status = session_status(state_);
    ASSERT_THAT(status, IsOk()) << c.name;
    EXPECT_EQ(to_json(*status).dump(), c.json) << c.name;
  }
  set_memory(MemorySession{sub_token, std::nullopt, now + 100});
  **state_.attempt_active.lock() = true;
  // "sub" comes from the payload of the access token and appears only while the session is usable.
  EXPECT_EQ(
      to_json(*session_status(state_)).dump(),
      R"({"authenticated":true,"attemptActive":true,"expiresAt":)" + at(now + 100) + R"(,"sub":"user-7"})");
  // A session expiring this second is no longer usable but keeps reporting its expiry, without sub.
  set_memory(MemorySession{sub_token, std::nullopt, now});
  **state_.attempt_active.lock() = false;
  EXPECT_EQ(to_json(*session_status(state_)).dump(),
            R"({"authenticated":false,"attemptActive":false,"expiresAt":)" + at(now) + "}");
}

// The function reports a subject or nothing and has no error result, so malformed tokens, opaque
// tokens and a subject that is not a string all have to give nullopt.
TEST(UnverifiedSubject, ReadsSubFromAnyTokenWhosePayloadIsAJsonObject) {
  const auto payload = [](const std::string& json) {
    return base::base64_encode(json, base::Base64Variant::url);
  };
  struct Case {
    std::string token;
    std::optional<std::string> sub;
  };
  // For the padded cases: 13 bytes encode to 18 characters, and two "=" bring that to 20, a
  // multiple of four. With a single "=" the length is 19 and the payload is rejected.
  const Case cases[] = {
      {token_with_payload(payload(R"({"sub":"u-1","iss":"x"})")), "u-1"},
      // Two parts are enough; the signature is never looked at.
      {"e30." + payload(R"({"sub":"u-2"})"), "u-2"},
      // Padded payloads: {"sub":"u-3"} is 13 bytes, so two "=" follow.
      {"h." + payload(R"({"sub":"u-3"})") + "==.s", "u-3"},
      {"h." + payload(R"({"sub":"u-3"})") + "=.s", std::nullopt},
      {token_with_payload(payload(R"({"sub":42})")), std::nullopt},
      {token_with_payload(payload(R"(["sub"])")), std::nullopt},
      {token_with_payload(payload("not json")), std::nullopt},
      {token_with_payload("!!!"), std::nullopt},
      {"opaque-access-token", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(unverified_subject(c.token), c.sub) << c.token;
}

}  // namespace
}  // namespace velkora::auth
