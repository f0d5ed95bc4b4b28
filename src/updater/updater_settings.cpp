/*
 * Turns the updater's section of the plugin settings into typed settings, stopping at the first
 * entry that does not fit.
 */
#include "updater/updater_settings.hpp"

namespace velkora::updater {

Result<UpdaterSettings> read_updater_settings(const nlohmann::json& section) {
  if (!section.is_object()) return make_error("the updater settings are not an object");
  UpdaterSettings settings;
  const auto pubkey = section.find("pubkey");
  if (pubkey == section.end() || !pubkey->is_string()) {
    return make_error("the updater settings have no `pubkey` text");
  }
  settings.pubkey = pubkey->get<std::string>();
  const auto endpoints = section.find("endpoints");
  // A section without `endpoints` still reads; the list then stays empty.
  if (endpoints == section.end()) return settings;
  if (!endpoints->is_array()) return make_error("the updater settings' `endpoints` is not a list");
  for (const auto& endpoint : *endpoints) {
    if (!endpoint.is_string()) return make_error("an updater endpoint is not a text");
    VELKORA_ASSIGN_OR_RETURN(auto parsed, url::parse(endpoint.get<std::string>()));
    // One endpoint with another scheme, such as http, fails the whole section instead of being
    // skipped.
    if (parsed.scheme() != "https") {
      return make_error("The configured updater endpoint must use a secure protocol like `https`.");
    }
    settings.endpoints.push_back(std::move(parsed));
  }
  return settings;
}

}  // namespace velkora::updater
