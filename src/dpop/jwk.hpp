#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "dpop/signing_key.hpp"

namespace velkora::dpop {

// {crv "P-256", kty "EC", x, y}: the public point's coordinates in base64url (43 characters each).
nlohmann::json public_jwk(const SigningKey& key);

// {"crv":"P-256","kty":"EC","x":"<x>","y":"<y>"}: the RFC 7638 canonical text of a P-256 public key, which is
// also the compact form of its JSON Web Key, for base64url coordinates (which need no escaping).
std::string canonical_jwk(std::string_view x, std::string_view y);

// RFC 7638 thumbprint of the key's public JSON Web Key (43 characters).
Result<std::string> thumbprint(const SigningKey& key);

// RFC 7638 thumbprint of a P-256 public JSON Web Key, its `x` and `y` read as text.
Result<std::string> jwk_thumbprint(const nlohmann::json& jwk);

}  // namespace velkora::dpop
