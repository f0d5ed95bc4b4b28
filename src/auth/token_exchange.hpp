#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "auth/auth_services.hpp"
#include "auth/oidc_client.hpp"
#include "auth/token_request.hpp"
#include "dpop/signing_key.hpp"

namespace velkora::auth {

// The tokens of a redeemed authorization code and the DPoP nonce to carry on to the first API requests.
struct ExchangeResult {
  TokenResponse tokens;
  std::optional<std::string> dpop_nonce;
};

// One token request of the authorization-code grant through a DPoP client of its own. Always reports the
// `DPoP-Nonce` its answer carried, also when the request failed.
GrantAttempt exchange_code_once(const net::HttpClientFactory& http_client, const OidcClient& client,
                                const std::string& code, const std::string& pkce_verifier,
                                const dpop::SigningKey& dpop_key, std::optional<std::string> dpop_nonce);

// Redeems the code (repeating the request once with the server's nonce when the first answer asked for one)
// and validates the ID token against `oidc_nonce`.
Result<ExchangeResult> exchange_code(const net::HttpClientFactory& http_client, const OidcClient& client,
                                     const std::string& code, const std::string& pkce_verifier,
                                     const std::string& oidc_nonce, const dpop::SigningKey& dpop_key);

}  // namespace velkora::auth
