#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "base/result.hpp"
#include "dpop/signing_key.hpp"

namespace velkora::dpop {

// {crv "P-256", kty "EC", x, y}: the public point's coordinates in base64url (43 characters each).
nlohmann::json public_jwk(const SigningKey& key);

// RFC 7638 thumbprint of the key's public JSON Web Key (43 characters).
Result<std::string> thumbprint(const SigningKey& key);

// RFC 7638 thumbprint of a P-256 public JSON Web Key, its `x` and `y` read as text.
Result<std::string> jwk_thumbprint(const nlohmann::json& jwk);

}  // namespace velkora::dpop
