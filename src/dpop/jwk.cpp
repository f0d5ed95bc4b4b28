/*
 * Writes a P-256 public key as JSON Web Key data and hashes it into a thumbprint. Both thumbprint
 * functions end in the same canonical text, so a key held in memory and its JWK in JSON form give
 * the same digest as long as the coordinate texts match.
 */
#include "dpop/jwk.hpp"

#include "base/base64.hpp"
#include "dpop/digest.hpp"

namespace velkora::dpop {

nlohmann::json public_jwk(const SigningKey& key) {
  const PublicPoint& point = key.public_point();
  return nlohmann::json{
      {"crv", "P-256"},
      {"kty", "EC"},
      {"x", base::base64_encode(point.x, base::Base64Variant::url)},
      {"y", base::base64_encode(point.y, base::Base64Variant::url)},
  };
}

std::string canonical_jwk(std::string_view x, std::string_view y) {
  std::string text = R"({"crv":"P-256","kty":"EC","x":")";
  text += x;
  text += R"(","y":")";
  text += y;
  text += R"("})";
  return text;
}

Result<std::string> thumbprint(const SigningKey& key) { return jwk_thumbprint(public_jwk(key)); }

Result<std::string> jwk_thumbprint(const nlohmann::json& jwk) {
  // Answers null alike for a non-object, an absent member and a value that is not a string. The
  // pointer refers into jwk, so it is good only while jwk lives.
  const auto text_member = [&jwk](const char* name) -> const std::string* {
    if (!jwk.is_object()) return nullptr;
    const auto it = jwk.find(name);
    return it != jwk.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  const std::string* x = text_member("x");
  if (x == nullptr) return make_error("DPoP JWK is missing x");
  const std::string* y = text_member("y");
  if (y == nullptr) return make_error("DPoP JWK is missing y");
  // The required members in name order without white space (RFC 7638 section 3.2).
  return base::base64_encode(sha256(canonical_jwk(*x, *y)), base::Base64Variant::url);
}

}  // namespace velkora::dpop
