/*
 * Supplies the sign-in code with environment overrides and the built-in addresses they replace. An
 * unset variable and one that is not valid UTF-8 both give nullopt, so callers fall back alike; a
 * variable set to nothing counts as set.
 */
#include "auth/client_settings.hpp"

#include <cstdlib>

#include "base/utf8.hpp"
#include "config/maker_settings.hpp"
#include "url/url.hpp"

namespace velkora::auth {
namespace {

// An endpoint that does not parse gives an empty origin, which configured_api_origins later drops.
std::string origin_of(const char* endpoint) {
  const Result<url::Url> parsed = url::parse(endpoint);
  return parsed ? parsed->origin() : std::string();
}

}  // namespace

std::optional<std::string> unicode_environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  std::string text(value);
  if (!base::is_utf8(text)) return std::nullopt;
  return text;
}

std::string built_in_api_origin() { return std::string("https://api.") + config::maker::kProductDomain; }

std::string built_in_website_url() { return std::string("https://") + config::maker::kProductDomain; }

std::vector<std::string> built_in_api_origins() {
  return {built_in_api_origin(), origin_of(config::maker::kChatEndpointProduction),
          origin_of(config::maker::kChatEndpointStaging)};
}

}  // namespace velkora::auth
