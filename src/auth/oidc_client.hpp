#pragma once

#include <optional>
#include <string>
#include <vector>

#include "auth/json_web_keys.hpp"
#include "base/result.hpp"
#include "net/http_client.hpp"

// The OpenID Connect client of a sign-in: what the provider's discovery document says, with the client's own
// identity (OpenID Connect Discovery 1.0).
namespace velkora::auth {

// The provider metadata the sign-in relies on.
struct ProviderMetadata {
  std::string issuer;
  std::string authorization_endpoint;
  std::optional<std::string> token_endpoint;
  std::string jwks_uri;
  std::vector<std::string> id_token_signing_alg_values_supported;
  JsonWebKeySet jwks;  // fetched from `jwks_uri`
};

// The configured client of one sign-in attempt. A public client: no secret.
struct OidcClient {
  std::string client_id;
  std::string redirect_uri;  // the exact text sent in the authorization and token requests
  std::string issuer;
  std::string authorization_endpoint;
  std::string token_endpoint;
  JsonWebKeySet jwks;
  std::vector<std::string> id_token_signing_alg_values_supported;
};

// GETs issuer + "/.well-known/openid-configuration", requires its `issuer` to be exactly `issuer`, and GETs
// the key set at its `jwks_uri`. The error is the description of what failed.
Result<ProviderMetadata> discover_provider(net::HttpClient& http, const std::string& issuer);

// A GET of a JSON document: status 200 and, when a Content-Type is given, a JSON media type.
Result<nlohmann::json> get_json(net::HttpClient& http, const std::string& url);

}  // namespace velkora::auth
