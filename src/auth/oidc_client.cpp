/*
 * Fetches a provider's discovery document and then its key set, and gathers both into one metadata
 * value. Each GET goes through the same checks of status, media type and JSON shape before any
 * member is read. The issuer is compared before the endpoints are taken over, and the key set is
 * requested last, so a document that fails costs no second request.
 */
#include "auth/oidc_client.hpp"

#include "url/url.hpp"

namespace velkora::auth {
namespace {

using Json = nlohmann::json;

// A member holding an absolute URL.
Result<std::string> url_member(const Json& document, const char* name) {
  const auto found = document.find(name);
  if (found == document.end() || !found->is_string()) {
    return make_error(std::string("Failed to parse server response: missing `") + name + "`");
  }
  const std::string text = found->get<std::string>();
  // Parsing serves only as a check: the text is returned as the provider wrote it, not in a
  // normalized form.
  if (!url::parse(text))
    return make_error(std::string("Failed to parse server response: invalid URL in `") + name + "`");
  return text;
}

}  // namespace

Result<Json> get_json(net::HttpClient& http, const std::string& url) {
  VELKORA_ASSIGN_OR_RETURN_WITHIN(
      auto response, http.send({"GET", url, {{"Accept", "application/json"}}, {}}), "Request failed: ");
  // Other success codes and redirects count as failures too.
  if (response.status != 200) return make_error("Server returned status " + std::to_string(response.status));
  if (const std::string* type = response.header("Content-Type");
      type != nullptr && !net::is_json_content_type(*type)) {
    return make_error("Unexpected response Content-Type: `" + *type + "`");
  }
  // Exceptions are off, so a malformed body becomes a discarded value and then an error result.
  Json document = Json::parse(response.body, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return make_error("Failed to parse server response");
  return document;
}

Result<ProviderMetadata> discover_provider(net::HttpClient& http, const std::string& issuer) {
  VELKORA_ASSIGN_OR_RETURN(auto document, get_json(http, issuer + "/.well-known/openid-configuration"));

  ProviderMetadata metadata;
  const auto issuer_member = document.find("issuer");
  if (issuer_member == document.end() || !issuer_member->is_string()) {
    return make_error("Failed to parse server response: missing `issuer`");
  }
  metadata.issuer = issuer_member->get<std::string>();
  // The texts are compared exactly, so a trailing slash on one side is enough to fail.
  if (metadata.issuer != issuer) {
    return make_error("Unexpected issuer URI `" + metadata.issuer + "` (expected `" + issuer + "`)");
  }
  VELKORA_ASSIGN_OR_RETURN(metadata.authorization_endpoint, url_member(document, "authorization_endpoint"));
  // The token endpoint may be absent and then stays empty, but one that is present and not a valid
  // URL fails the whole discovery.
  if (document.contains("token_endpoint")) {
    VELKORA_ASSIGN_OR_RETURN(metadata.token_endpoint, url_member(document, "token_endpoint"));
  }
  VELKORA_ASSIGN_OR_RETURN(metadata.jwks_uri, url_member(document, "jwks_uri"));

  const auto algorithms = document.find("id_token_signing_alg_values_supported");
  if (algorithms == document.end() || !algorithms->is_array()) {
    return make_error("Failed to parse server response: missing `id_token_signing_alg_values_supported`");
  }
  for (const Json& algorithm : *algorithms) {
    // One entry that is not a text fails the discovery instead of being skipped. An empty list
    // passes here, but then no ID token algorithm is allowed later.
    if (!algorithm.is_string()) {
      return make_error("Failed to parse server response: invalid `id_token_signing_alg_values_supported`");
    }
    metadata.id_token_signing_alg_values_supported.push_back(algorithm.get<std::string>());
  }

  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto key_set, get_json(http, metadata.jwks_uri),
                                  "Failed to fetch the key set: ");
  VELKORA_ASSIGN_OR_RETURN_WITHIN(metadata.jwks, JsonWebKeySet::parse(key_set),
                                  "Failed to parse the key set: ");
  return metadata;
}

}  // namespace velkora::auth
