#pragma once

#include "auth/auth_services.hpp"
#include "auth/auth_state.hpp"
#include "base/result.hpp"

namespace velkora::auth {

// Asks the provider to revoke the stored refresh token (best effort, the answer is not looked at), then
// empties the memory session and clears the stored session. The attempt flag is not touched.
Status logout(const DesktopAuthState& state, const AuthServices& services);

}  // namespace velkora::auth
