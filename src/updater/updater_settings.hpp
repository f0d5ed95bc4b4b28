#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "url/url.hpp"

namespace velkora::updater {

// The updater's section of the plugin settings.
struct UpdaterSettings {
  std::vector<url::Url> endpoints;  // manifest addresses, tried in order; placeholders still in them
  std::string pubkey;               // Base64 of a minisign public-key file
};

// Reads {"endpoints": [URL...], "pubkey": text}. Errors: an endpoint that is not a URL or not HTTPS, a
// missing or mistyped key. An empty endpoint list is allowed here and refused by the check.
Result<UpdaterSettings> read_updater_settings(const nlohmann::json& section);

}  // namespace velkora::updater
