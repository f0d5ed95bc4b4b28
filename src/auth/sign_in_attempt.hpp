#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "auth/auth_attempt.hpp"
#include "auth/auth_services.hpp"
#include "auth/auth_state.hpp"
#include "auth/oidc_client.hpp"
#include "base/result.hpp"

// One sign-in through the system browser: an OpenID Connect authorization-code flow with PKCE (S256), tokens
// bound to a fresh DPoP key, and a redirect to a short-lived listener on 127.0.0.1.
namespace velkora::auth {

// The answer of `begin_auth`.
struct DesktopAuthSession {
  std::string auth_url;
  std::string callback_url;
};

// {authUrl, callbackUrl}, in that order.
nlohmann::ordered_json to_json(const DesktopAuthSession& session);

// Starts an attempt unless one runs: prepares it, opens the authorization page in the browser and hands the
// rest to a listener thread. After a failure the flag is false again and the port closed.
Result<DesktopAuthSession> begin_auth(const DesktopAuthState& state, const AuthServices& services);

struct PreparedAttempt {
  AuthAttempt attempt;
  DesktopAuthSession session;
};

// Binds the listener, discovers the provider, and makes the PKCE pair, the key and the authorization URL.
Result<PreparedAttempt> prepare_auth_attempt(const DesktopAuthState& state, const AuthServices& services);

// The provider's discovered client with `callback_url` as its redirect URI.
Result<OidcClient> authorization_client(const net::HttpClientFactory& http_client,
                                        const std::string& callback_url);

struct AuthorizationRequest {
  std::string url;
  std::string state;
  std::string nonce;
};

// The authorization endpoint with the request's eleven parameters after any query it has, and the fresh
// `state` and `nonce` they carry.
AuthorizationRequest desktop_authorization_url(const OidcClient& client, const std::string& pkce_challenge,
                                               const std::string& jkt);

}  // namespace velkora::auth
