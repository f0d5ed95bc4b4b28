/*
 * Signs out in two phases: the provider is asked to revoke the refresh token, then the local state
 * is cleared under the SignOutOrder lock. The DPoP key for the revocation proof is looked up
 * through the stored session, so this must come before that session is cleared. With nothing
 * stored, the local phase still runs.
 */
#include "auth/sign_out.hpp"

#include "auth/auth_issuer.hpp"
#include "auth/client_settings.hpp"
#include "auth/session_vault.hpp"
#include "auth/sign_out_order.hpp"
#include "dpop/proof.hpp"
#include "url/form_urlencoded.hpp"

namespace velkora::auth {
namespace {

// RFC 7009 revocation through a plain client of its own; whatever happens is ignored.
void revoke(const net::HttpClientFactory& http_client, const std::string& revocation_url,
            const std::string& proof, const std::string& refresh_token) {
  Result<std::unique_ptr<net::HttpClient>> client =
      http_client(net::HttpClientOptions{.follow_redirects = true, .timeouts = net::kSessionTimeouts});
  if (!client) return;
  const url::FormFields form{{"token", refresh_token}, {"client_id", std::string(kClientId)}};
  (void)(*client)->send({"POST",
                         revocation_url,
                         {{"Content-Type", "application/x-www-form-urlencoded"}, {"DPoP", proof}},
                         url::serialize_form_urlencoded(form)});
}

}  // namespace

Status logout(const DesktopAuthState& state, const AuthServices& services) {
  VELKORA_ASSIGN_OR_RETURN(auto stored, load_stored_session(state, *services.keychain));
  if (stored.has_value()) {
    const std::string revocation_url = auth_issuer() + "/revoke";
    VELKORA_ASSIGN_OR_RETURN(auto key, stored_signing_key(state, stored->dpop_key));
    // Signed for the same method and URL that revoke uses, because a DPoP proof is bound to both.
    VELKORA_ASSIGN_OR_RETURN(auto proof, dpop::sign(key, "POST", revocation_url, std::nullopt, std::nullopt));
    revoke(services.http_client, revocation_url, proof, stored->refresh_token);
  }

  // Taken only after revoke has returned, so a slow provider cannot hold up others waiting for
  // this lock.
  SignOutOrder order;
  {
    auto memory = state.memory_session.lock();
    if (!memory) return make_error("Session lock failed");
    (*memory)->reset();
  }
  // The lock lasts until logout returns, so whoever waited for it sees the raised count.
  order.count_sign_out();
  return clear_stored_session(state, *services.keychain);
}

}  // namespace velkora::auth
