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

// OpenID Connect Core 3.1.3.6: the `at_hash` claim of a verified ID token against the access token, hashed
// with the function of the header's signature algorithm once the provider's key for it is found again.
Status check_access_token_hash(const JsonWebKeySet& keys, const nlohmann::json& header,
                               const nlohmann::json& at_hash, std::string_view access_token);

}  // namespace velkora::auth
