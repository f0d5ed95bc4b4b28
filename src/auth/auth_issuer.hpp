#pragma once

#include <string>

namespace velkora::auth {

// The identity provider's issuer URL: VELKORA_AUTH_ISSUER when set and valid UTF-8 (even empty, never
// trimmed), else the built-in API origin followed by "/oidc"; every trailing "/" removed.
std::string auth_issuer();

}  // namespace velkora::auth
