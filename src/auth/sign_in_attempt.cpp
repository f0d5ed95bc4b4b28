/*
 * Starts a browser sign-in: an OAuth authorization code request with PKCE, bound to a fresh DPoP
 * key. `begin_auth` claims the attempt flag, has `prepare_auth_attempt` bind a loopback port,
 * discover the provider and build the URL, and then opens the browser. The secrets and the socket
 * move to a detached thread running `callback_listener`, while the caller gets only the two URLs.
 * The flag stays set when `begin_auth` succeeds; its error returns after the claim clear it.
 */
#include "auth/sign_in_attempt.hpp"

#include <system_error>
#include <thread>

#include "auth/auth_issuer.hpp"
#include "auth/callback_listener.hpp"
#include "auth/callback_request.hpp"
#include "auth/client_settings.hpp"
#include "auth/random_text.hpp"
#include "base/base64.hpp"
#include "dpop/digest.hpp"
#include "dpop/jwk.hpp"
#include "url/form_urlencoded.hpp"
#include "url/url.hpp"

namespace velkora::auth {
namespace {

constexpr std::size_t kStateBytes = 16;
constexpr std::size_t kNonceBytes = 16;
// 32 bytes make 43 base64url characters without padding, the shortest verifier PKCE allows.
constexpr std::size_t kVerifierBytes = 32;
// `offline_access` asks for the refresh token, without which `apply_token_response` refuses the
// response.
constexpr const char* kScopes = "openid offline_access graphql chat";
constexpr const char* kPrompt = "consent";

// A poisoned flag stays as it is; `begin_auth` then fails at its own lock.
void clear_attempt_flag(const DesktopAuthState& state) {
  if (auto active = state.attempt_active.lock()) **active = false;
}

}  // namespace

nlohmann::ordered_json to_json(const DesktopAuthSession& session) {
  nlohmann::ordered_json json;
  json["authUrl"] = session.auth_url;
  json["callbackUrl"] = session.callback_url;
  return json;
}

Result<OidcClient> authorization_client(const net::HttpClientFactory& http_client,
                                        const std::string& callback_url) {
  VELKORA_ASSIGN_OR_RETURN_WITHIN(std::unique_ptr<net::HttpClient> http,
                                  http_client(net::HttpClientOptions{.timeouts = net::kSignInTimeouts}),
                                  "Failed to initialize OpenID discovery: ");
  const std::string issuer = auth_issuer();
  // Checked before discovery, so a malformed issuer is reported as such and no request goes out.
  VELKORA_TRY_WITHIN(url::parse(issuer), "Invalid authentication issuer: ");
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto metadata, discover_provider(*http, issuer),
                                  "Failed to discover the authentication provider: ");
  // The metadata may lack this endpoint. Stopping here reports it before the browser opens, and
  // the dereference below relies on it.
  if (!metadata.token_endpoint) return make_error("Authentication provider is missing its token endpoint");
  VELKORA_TRY_WITHIN(url::parse(callback_url), "Invalid callback URL: ");
  return OidcClient{std::string(kClientId),
                    callback_url,
                    std::move(metadata.issuer),
                    std::move(metadata.authorization_endpoint),
                    std::move(*metadata.token_endpoint),
                    std::move(metadata.jwks),
                    std::move(metadata.id_token_signing_alg_values_supported)};
}

AuthorizationRequest desktop_authorization_url(const OidcClient& client, const std::string& pkce_challenge,
                                               const std::string& jkt) {
  // The URL stays empty until the end. `state` and `nonce` are drawn once and returned beside it,
  // so the attempt keeps the same values the query carries.
  AuthorizationRequest request{{}, random_base64url(kStateBytes), random_base64url(kNonceBytes)};
  const url::FormFields parameters{
      {"response_type", "code"},
      {"client_id", client.client_id},
      {"state", request.state},
      {"code_challenge", pkce_challenge},
      {"code_challenge_method", "S256"},
      {"redirect_uri", client.redirect_uri},
      {"scope", kScopes},
      {"dpop_jkt", jkt},
      {"client_version", std::string(kClientVersion)},
      {"prompt", kPrompt},
      {"nonce", request.nonce},
  };
  // The endpoint parsed when the client was discovered.
  url::Url endpoint = url::parse(client.authorization_endpoint).value();
  // An endpoint may have a query of its own, which is kept in front: "a=1" gives
  // "?a=1&response_type=code...", none gives "?response_type=code...".
  const std::string existing = endpoint.query().value_or("");
  endpoint.set_search("?" + existing + (existing.empty() ? "" : "&") +
                      url::serialize_form_urlencoded(parameters));
  request.url = endpoint.href();
  return request;
}

Result<PreparedAttempt> prepare_auth_attempt(const DesktopAuthState& state, const AuthServices& services) {
  // The listener comes first because the redirect address needs its port, and that address goes
  // into both the client and the authorization URL.
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto listener, net::TcpListener::bind_loopback(),
                                  "Failed to start OAuth callback listener: ");
  VELKORA_TRY_WITHIN(listener.set_nonblocking(), "Failed to configure OAuth callback listener: ");
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto port, listener.local_port(),
                                  "Failed to inspect OAuth callback listener: ");
  std::string callback_url = "http://127.0.0.1:" + std::to_string(port) + std::string(kCallbackPath);

  VELKORA_ASSIGN_OR_RETURN(auto client, authorization_client(services.http_client, callback_url));

  std::string verifier = random_base64url(kVerifierBytes);
  // Only this hash goes into the URL; the verifier itself stays in the attempt.
  const std::string challenge = base::base64_encode(dpop::sha256(verifier), base::Base64Variant::url);
  VELKORA_ASSIGN_OR_RETURN(auto key, dpop::generate_signing_key());
  // The thumbprint in the URL names this very key, so the key has to travel with the attempt:
  // another one would not match `dpop_jkt`.
  VELKORA_ASSIGN_OR_RETURN(auto jkt, dpop::thumbprint(key));
  AuthorizationRequest request = desktop_authorization_url(client, challenge, jkt);

  // The moves come last, since the URL was built from `client`. Each member of `request` is moved
  // once: `state` and `nonce` into the attempt, the URL into the session.
  return PreparedAttempt{
      AuthAttempt{std::move(request.state), std::move(verifier), std::move(client), std::move(request.nonce),
                  state, std::move(key), std::move(listener), services},
      DesktopAuthSession{std::move(request.url), std::move(callback_url)}};
}

Result<DesktopAuthSession> begin_auth(const DesktopAuthState& state, const AuthServices& services) {
  {
    // Test and set happen under one lock, so of two simultaneous calls only one claims the
    // attempt. The block releases it before the network work, which lets `session_status` report
    // the running attempt meanwhile.
    auto active = state.attempt_active.lock();
    if (!active) return make_error("Authentication attempt lock failed");
    if (**active) return make_error("An authentication attempt is already active");
    **active = true;
  }
  Result<PreparedAttempt> prepared = prepare_auth_attempt(state, services);
  if (!prepared) {
    clear_attempt_flag(state);
    return prepared.failure();
  }
  // The socket already listens, so a browser that comes back at once waits in its queue for the thread.
  // On every return from here without a thread, the listener closes and the key is wiped with `prepared`.
  if (Status opened = services.open_browser(prepared->session.auth_url); !opened) {
    clear_attempt_flag(state);
    return opened.failure();
  }
  // Copied out because the caller needs the URLs after the attempt has gone to the thread.
  DesktopAuthSession session = prepared->session;
  try {
    // Nothing joins this thread, and from here on `begin_auth` leaves the flag alone: clearing it
    // on success would let a second attempt start beside the running one.
    std::thread(callback_listener, std::move(prepared->attempt)).detach();
  } catch (const std::system_error& e) {
    // The thread's copy of the attempt, and with it the listener, is already gone.
    clear_attempt_flag(state);
    return make_error(std::string("Failed to start OAuth callback listener: ") + e.what());
  }
  return session;
}

}  // namespace velkora::auth
