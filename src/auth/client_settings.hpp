#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_config.hpp"

// Who the program is to the identity provider and the service, and the built-in endpoints that the
// environment can replace.
namespace velkora::auth {

// A public client: no secret, the id travels in the token requests' bodies.
inline constexpr std::string_view kClientId = config::kIdentifier;

// The application version without its build metadata ("1.14.5" for "1.14.5+423").
inline constexpr std::string_view kClientVersion = config::kVersion.substr(0, config::kVersion.find('+'));

// The value of an environment variable when it is set and valid UTF-8, exactly as it is.
std::optional<std::string> unicode_environment(const char* name);

// The service's production API origin, "https://api." and the product domain.
std::string built_in_api_origin();

// The product website's HTTPS origin.
std::string built_in_website_url();

// The production API origin, then the origins of the production and the staging chat endpoints.
std::vector<std::string> built_in_api_origins();

}  // namespace velkora::auth
