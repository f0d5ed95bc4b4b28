#pragma once

#include <optional>
#include <string>

#include "auth/auth_services.hpp"
#include "auth/auth_state.hpp"
#include "auth/session_status.hpp"
#include "auth/token_request.hpp"
#include "dpop/signing_key.hpp"

namespace velkora::auth {

// The OpenID Connect client of a refresh, configured from the issuer alone (no discovery, no key set).
struct RefreshClient {
  std::string client_id;
  std::string token_endpoint;
  std::string redirect_uri;
};

Result<RefreshClient> refresh_client(const std::string& redirect_url);

// One refresh-token grant request through a DPoP client of its own; `invalid_grant` in the failure says
// whether the provider refused the token with that error code.
GrantAttempt exchange_refresh_once(const net::HttpClientFactory& http_client,
                                   const std::string& refresh_token, const dpop::SigningKey& key,
                                   std::optional<std::string> nonce);

// After a failed refresh: a refusal with `invalid_grant` ends the session (memory and vault), anything else
// is reported unchanged. Answers the failure to report.
Error clear_invalid_session(const DesktopAuthState& state, os::Keychain& keychain, const Error& failure,
                            bool invalid_grant);

// Renews the memory session from the stored refresh token and answers the new status. A call made while
// another is under way sends nothing of its own and answers that one's outcome.
Result<DesktopSessionStatus> refresh(const DesktopAuthState& state, const AuthServices& services);

}  // namespace velkora::auth
