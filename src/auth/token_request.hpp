#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "auth/dpop_http_client.hpp"
#include "url/form_urlencoded.hpp"

// Token requests as an OAuth 2.0 client makes them (RFC 6749 section 5), and the one-retry rule for a server
// that asks for a DPoP nonce.
namespace velkora::auth {

// A successful token response (RFC 6749 section 5.1, extended by OpenID Connect).
struct TokenResponse {
  std::string access_token;
  std::string token_type;
  std::optional<std::uint64_t> expires_in;
  std::optional<std::string> refresh_token;
  std::optional<std::string> scope;
  std::optional<std::string> id_token;
};

// The OAuth error code of a refused grant (an authorization code or a refresh token that is no longer valid).
inline constexpr const char* kInvalidGrant = "invalid_grant";

// Why a token request brought no tokens, in the OAuth client's words. A grant the server refused with
// `invalid_grant` is of the kind `not_authenticated` (the user has to sign in again); a request that got no
// answer keeps the kind of its transport failure; anything else is `failed`.
struct TokenRequestFailure {
  Error error;
  // The `error` code when the server answered with an OAuth error response.
  std::optional<std::string> error_code;
};

using TokenOutcome = std::variant<TokenResponse, TokenRequestFailure>;

// POSTs the form to the token endpoint through the DPoP client and reads the answer: status 200 with a JSON
// token response, any other status an error response.
TokenOutcome request_tokens(DpopHttpClient& client, const std::string& token_endpoint,
                            const url::FormFields& form);

// Reads an answer of the token endpoint.
TokenOutcome read_token_answer(const net::HttpResponse& response);

// One attempt of a grant: its tokens or its failure, and the `DPoP-Nonce` its answer carried.
struct GrantAttempt {
  struct Failure {
    Error error;
    bool invalid_grant = false;
  };
  std::variant<TokenResponse, Failure> outcome;
  std::optional<std::string> captured_nonce;
};

// The outcome of the last attempt, and on success the nonce to carry on: the last attempt's, else the
// first's.
struct GrantResult {
  std::variant<TokenResponse, GrantAttempt::Failure> outcome;
  std::optional<std::string> nonce;
};

// Runs `attempt` without a nonce, and exactly once more with the captured nonce when the first attempt failed
// and its answer carried one, whatever the error was.
GrantResult run_with_nonce_retry(
    const std::function<GrantAttempt(std::optional<std::string> nonce)>& attempt);

}  // namespace velkora::auth
