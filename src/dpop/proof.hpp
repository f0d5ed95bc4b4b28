#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "dpop/signing_key.hpp"

namespace velkora::dpop {

inline constexpr std::size_t kJtiBytes = 16;
using Jti = std::array<std::uint8_t, kJtiBytes>;

// A DPoP proof (compact JWS, ES256) for one request. `access_token` adds the `ath` claim, `nonce` the `nonce`
// claim.
Result<std::string> sign(const SigningKey& key, std::string_view method, std::string_view target_uri,
                         std::optional<std::string_view> access_token, std::optional<std::string_view> nonce);

// `sign` with the clock reading and the `jti` bytes given; `sign` passes the system clock and 16 fresh random
// bytes.
Result<std::string> sign_at(const SigningKey& key, std::chrono::system_clock::time_point now, const Jti& jti,
                            std::string_view method, std::string_view target_uri,
                            std::optional<std::string_view> access_token,
                            std::optional<std::string_view> nonce);

// The `ath` claim: base64url of the SHA-256 of the access token's text (43 characters).
std::string ath(std::string_view access_token);

}  // namespace velkora::dpop
