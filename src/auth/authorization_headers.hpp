#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "auth/auth_state.hpp"
#include "base/result.hpp"
#include "os/keychain.hpp"

namespace velkora::auth {

inline constexpr const char* kNotAuthenticated = "Desktop session is not authenticated";
inline constexpr const char* kRequiresRefresh = "Desktop access token requires refresh";

// The two header values of one signed API request.
struct AuthorizationHeaders {
  std::string authorization;  // "DPoP " and the access token
  std::string dpop;           // the proof
};

// {authorization, dpop}, in that order.
nlohmann::ordered_json to_json(const AuthorizationHeaders& headers);

// The origins API requests may go to: VELKORA_API_ORIGINS (when set and valid UTF-8) split at ",", each piece
// trimmed of white space and trailing "/", empty pieces dropped; else the built-in list. Read on every call.
std::vector<std::string> configured_api_origins();

// Signs a request to an HTTPS URL on an allowed API origin with the session's access token and proof key; the
// proof's nonce is `nonce` when given, else the one remembered from the token endpoint.
Result<AuthorizationHeaders> authorization_headers(const DesktopAuthState& state, os::Keychain& keychain,
                                                   const std::string& method,
                                                   const std::optional<std::string>& nonce,
                                                   const std::string& url);

}  // namespace velkora::auth
