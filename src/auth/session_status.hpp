#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "auth/auth_state.hpp"
#include "auth/token_request.hpp"
#include "base/result.hpp"
#include "dpop/signing_key.hpp"
#include "os/keychain.hpp"

namespace velkora::auth {

inline constexpr std::uint64_t kDefaultTokenLifetimeSeconds = 600;

// The answer of `session_status` and `refresh`.
struct DesktopSessionStatus {
  bool authenticated = false;
  bool attempt_active = false;
  std::optional<std::uint64_t> expires_at;
  std::optional<std::string> sub;  // only while authenticated
  // A sign-in of this run found a stored session it could not read and set it aside.
  bool earlier_session_unreadable = false;

  bool operator==(const DesktopSessionStatus&) const = default;
};

// {authenticated, attemptActive, expiresAt, sub, earlierSessionUnreadable}, members in that order, `sub` only
// when known, `earlierSessionUnreadable` only when true.
nlohmann::ordered_json to_json(const DesktopSessionStatus& status);

// Stores the refresh token with the key the tokens are bound to, then replaces the memory session with the
// access token, `nonce` and the expiry (now + `expires_in`, 600 seconds when absent).
Status apply_token_response(const DesktopAuthState& state, os::Keychain& keychain,
                            const TokenResponse& tokens, const dpop::SigningKey& key,
                            const std::optional<std::string>& nonce);

// Whether the memory session is usable now, whether an attempt runs, and the expiry and `sub` to show.
Result<DesktopSessionStatus> session_status(const DesktopAuthState& state);

// The `sub` claim of a JWT's payload read without any verification; none when the token is not such a JWT.
std::optional<std::string> unverified_subject(std::string_view access_token);

// Whole seconds since the Unix epoch; 0 for a clock before it.
std::uint64_t unix_seconds_now();

}  // namespace velkora::auth
