#include "auth/session_refresh.hpp"

#include <exception>
#include <future>

#include "auth/auth_issuer.hpp"
#include "auth/authorization_headers.hpp"
#include "auth/client_settings.hpp"
#include "auth/session_vault.hpp"
#include "auth/sign_out_order.hpp"
#include "url/url.hpp"

namespace velkora::auth {
namespace {

// The refresh grant sends no redirect URI; the client still carries one, fixed and without a port.
constexpr const char* kRefreshRedirectUrl = "http://127.0.0.1/oauth/callback";

Result<std::string> checked_url(const std::string& text, const char* failure_prefix) {
  VELKORA_ASSIGN_OR_RETURN_WITHIN(url::Url parsed, url::parse(text), failure_prefix);
  return parsed.href();
}

}  // namespace

// The provider rotates refresh tokens, so two refreshes in flight would both spend the stored one and the
// second would be refused, ending the session (two page loads in a row each refresh, and the page's own
// single-flight does not reach across pages). Later callers therefore wait for the outcome of the refresh
// under way; no lock is held while it is at the provider, so a stalled one holds up only its own waiters,
// and only until the HTTP client's stall limit.
struct RefreshFlight {
  std::shared_future<Result<DesktopSessionStatus>> outcome;
};

Result<RefreshClient> refresh_client(const std::string& redirect_url) {
  const std::string issuer = auth_issuer();
  VELKORA_TRY_WITHIN(url::parse(issuer), "Invalid authentication issuer: ");
  RefreshClient client{std::string(kClientId), {}, {}};
  // The client is configured with an authorization URL as well, although a refresh never uses it.
  VELKORA_TRY(checked_url(issuer + "/auth", "Invalid authorization URL: "));
  VELKORA_ASSIGN_OR_RETURN(auto token, checked_url(issuer + "/token", "Invalid token URL: "));
  VELKORA_TRY(checked_url(redirect_url, "Invalid callback URL: "));
  client.token_endpoint = std::move(token);
  client.redirect_uri = redirect_url;
  return client;
}

GrantAttempt exchange_refresh_once(const net::HttpClientFactory& http_client,
                                   const std::string& refresh_token, const dpop::SigningKey& key,
                                   std::optional<std::string> nonce) {
  Result<DpopHttpClient> dpop = dpop_http_client(http_client, key, std::move(nonce), net::kSessionTimeouts);
  if (!dpop) return {GrantAttempt::Failure{dpop.failure()}, std::nullopt};
  Result<RefreshClient> client = refresh_client(kRefreshRedirectUrl);
  if (!client) return {GrantAttempt::Failure{client.failure()}, std::nullopt};
  const url::FormFields form{
      {"grant_type", "refresh_token"},
      {"refresh_token", refresh_token},
      {"client_id", client->client_id},
      {"client_version", std::string(kClientVersion)},
  };
  TokenOutcome outcome = request_tokens(*dpop, client->token_endpoint, form);
  GrantAttempt attempt{GrantAttempt::Failure{}, dpop->captured_nonce()};
  if (auto* tokens = std::get_if<TokenResponse>(&outcome)) {
    attempt.outcome = std::move(*tokens);
  } else {
    const auto& failure = std::get<TokenRequestFailure>(outcome);
    attempt.outcome = GrantAttempt::Failure{failure.error.within("OAuth refresh failed: "),
                                            failure.error_code == kInvalidGrant};
  }
  return attempt;
}

Error clear_invalid_session(const DesktopAuthState& state, os::Keychain& keychain, const Error& failure,
                            bool invalid_grant) {
  if (!invalid_grant) return failure;
  if (auto memory = state.memory_session.lock()) (*memory)->reset();
  if (Status cleared = clear_stored_session(state, keychain); !cleared)
    return Error{failure.kind, failure.message + "; " + cleared.error()};
  return make_error(ErrorKind::not_authenticated, kNotAuthenticated);
}

namespace {

Result<DesktopSessionStatus> refresh_now(const DesktopAuthState& state, const AuthServices& services) {
  const std::uint64_t sign_outs_before = SignOutOrder::sign_outs_so_far();
  VELKORA_ASSIGN_OR_RETURN(auto stored, load_stored_session(state, *services.keychain));
  if (!stored.has_value()) return make_error(ErrorKind::not_authenticated, kNotAuthenticated);
  VELKORA_ASSIGN_OR_RETURN(auto key, stored_signing_key(state, stored->dpop_key));

  GrantResult result = run_with_nonce_retry([&](std::optional<std::string> nonce) {
    return exchange_refresh_once(services.http_client, stored->refresh_token, key, std::move(nonce));
  });
  if (auto* failure = std::get_if<GrantAttempt::Failure>(&result.outcome)) {
    return clear_invalid_session(state, *services.keychain, failure->error, failure->invalid_grant);
  }
  {
    SignOutOrder order;
    // Signed out while the request was in flight: the new tokens are dropped, the user stays signed out.
    if (order.sign_outs() != sign_outs_before)
      return make_error(ErrorKind::not_authenticated, kNotAuthenticated);
    VELKORA_TRY(apply_token_response(state, *services.keychain, std::get<TokenResponse>(result.outcome), key,
                                     result.nonce));
  }
  return session_status(state);
}

}  // namespace

Result<DesktopSessionStatus> refresh(const DesktopAuthState& state, const AuthServices& services) {
  std::promise<Result<DesktopSessionStatus>> promise;
  std::shared_ptr<RefreshFlight> joined;
  {
    auto flight = state.refresh_flight.lock();
    if (!flight) return make_error("Session refresh lock failed");
    if (**flight) {
      joined = **flight;
    } else {
      **flight = std::make_shared<RefreshFlight>(RefreshFlight{promise.get_future().share()});
    }
  }
  if (joined) return joined->outcome.get();

  // The flight ends before its outcome is published: a call that sees the outcome and calls again then starts
  // a refresh of its own with the token this one stored.
  const auto land = [&state] {
    if (auto flight = state.refresh_flight.lock()) **flight = nullptr;
  };
  try {
    Result<DesktopSessionStatus> outcome = refresh_now(state, services);
    land();
    promise.set_value(outcome);
    return outcome;
  } catch (...) {
    land();
    promise.set_exception(std::current_exception());
    throw;
  }
}

}  // namespace velkora::auth
