#pragma once

#include <string>

#include "auth/auth_services.hpp"
#include "auth/auth_state.hpp"
#include "auth/oidc_client.hpp"
#include "dpop/signing_key.hpp"
#include "net/tcp_socket.hpp"

namespace velkora::auth {

// Everything one browser sign-in needs after `begin_auth` has answered. Built by `begin_auth` and moved whole
// into the attempt's listener thread, which owns it until it ends.
struct AuthAttempt {
  std::string expected_state;
  std::string pkce_verifier;
  OidcClient oidc_client;
  std::string oidc_nonce;
  DesktopAuthState auth_state;  // shares the cells of the registered state
  dpop::SigningKey dpop_key;
  net::TcpListener listener;  // bound, listening, non-blocking
  AuthServices services;      // for the code exchange and storing the session
};

}  // namespace velkora::auth
