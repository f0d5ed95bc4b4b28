#pragma once

#include <chrono>
#include <string_view>

#include "auth/oidc_client.hpp"
#include "auth/token_request.hpp"
#include "base/result.hpp"

namespace velkora::auth {

// Checks the ID token of a sign-in's token response by the OpenID Connect rules for a public client: a
// signature by the provider's key set with one of its advertised algorithms (never "none" or HMAC), `iss`,
// `aud` (the client id alone), `exp` strictly after now, `nonce`, and `at_hash` when present.
Status validate_id_token(const OidcClient& client, const TokenResponse& tokens, std::string_view oidc_nonce);

// The same against the given clock reading.
Status validate_id_token_at(const OidcClient& client, const TokenResponse& tokens,
                            std::string_view oidc_nonce, std::chrono::system_clock::time_point now);

}  // namespace velkora::auth
