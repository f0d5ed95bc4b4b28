/*
 * Redeems an authorization code for tokens. exchange_code hands exchange_code_once to
 * run_with_nonce_retry, which may call it a second time with the nonce the first answer carried.
 * Only the final tokens go through ID token validation, and a failure there discards them.
 */
#include "auth/token_exchange.hpp"

#include "auth/client_settings.hpp"
#include "auth/id_token.hpp"

namespace velkora::auth {

GrantAttempt exchange_code_once(const net::HttpClientFactory& http_client, const OidcClient& client,
                                const std::string& code, const std::string& pkce_verifier,
                                const dpop::SigningKey& dpop_key, std::optional<std::string> dpop_nonce) {
  Result<DpopHttpClient> dpop =
      dpop_http_client(http_client, dpop_key, std::move(dpop_nonce), net::kSignInTimeouts);
  // No request was sent, so no nonce is reported and the retry rule stops here.
  if (!dpop) return {GrantAttempt::Failure{dpop.failure()}, std::nullopt};
  const url::FormFields form{
      {"grant_type", "authorization_code"},  {"code", code},
      {"code_verifier", pkce_verifier},      {"client_id", client.client_id},
      {"redirect_uri", client.redirect_uri}, {"client_version", std::string(kClientVersion)},
  };
  TokenOutcome outcome = request_tokens(*dpop, client.token_endpoint, form);
  // Read after request_tokens, because the client picks the nonce up from the answer. The empty
  // failure is a placeholder that both branches below replace.
  GrantAttempt attempt{GrantAttempt::Failure{}, dpop->captured_nonce()};
  if (auto* tokens = std::get_if<TokenResponse>(&outcome)) {
    attempt.outcome = std::move(*tokens);
  } else {
    attempt.outcome = GrantAttempt::Failure{
        std::get<TokenRequestFailure>(outcome).error.within("OAuth code exchange failed: ")};
  }
  return attempt;
}

Result<ExchangeResult> exchange_code(const net::HttpClientFactory& http_client, const OidcClient& client,
                                     const std::string& code, const std::string& pkce_verifier,
                                     const std::string& oidc_nonce, const dpop::SigningKey& dpop_key) {
  // Code and verifier are captured by reference since a retry sends the same ones; only the nonce
  // differs.
  GrantResult result = run_with_nonce_retry([&](std::optional<std::string> nonce) {
    return exchange_code_once(http_client, client, code, pkce_verifier, dpop_key, std::move(nonce));
  });
  if (auto* failure = std::get_if<GrantAttempt::Failure>(&result.outcome)) return failure->error;
  TokenResponse& tokens = std::get<TokenResponse>(result.outcome);
  // The OIDC nonce checked here ties the ID token to this sign-in and is unrelated to the DPoP
  // nonce returned below.
  VELKORA_TRY(validate_id_token(client, tokens, oidc_nonce));
  return ExchangeResult{std::move(tokens), std::move(result.nonce)};
}

}  // namespace velkora::auth
