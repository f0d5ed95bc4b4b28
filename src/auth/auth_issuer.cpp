/*
 * Works out the issuer URL afresh on each call; a configured value of "///" ends up empty.
 */
#include "auth/auth_issuer.hpp"

#include "auth/client_settings.hpp"

namespace velkora::auth {

std::string auth_issuer() {
  std::string issuer = unicode_environment("VELKORA_AUTH_ISSUER").value_or(built_in_api_origin() + "/oidc");
  while (!issuer.empty() && issuer.back() == '/') issuer.pop_back();
  return issuer;
}

}  // namespace velkora::auth
