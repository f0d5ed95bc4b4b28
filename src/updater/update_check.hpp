#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/result.hpp"
#include "base/semver.hpp"
#include "net/http_client.hpp"
#include "updater/release.hpp"
#include "updater/updater_settings.hpp"

namespace velkora::updater {

// Whether the offered version is to be installed over the running one.
using VersionComparator = std::function<bool(const base::SemVer& running, const base::SemVer& offered)>;

// What is kept of a found update until the page installs it.
struct UpdateRecord {
  base::SemVer current_version;
  base::SemVer version;
  std::optional<Timestamp> date;
  std::optional<std::string> notes;
  ReleasePackage package;
  nlohmann::json raw_json;
};

struct UpdateCheck {
  UpdaterSettings settings;
  base::SemVer running;
  UpdateTarget target;
  VersionComparator is_newer;
};

// The User-Agent of every updater request.
std::string updater_user_agent(const base::SemVer& running);

// The endpoint's text with its placeholders ({{current_version}}, {{target}}, {{arch}}, {{bundle_type}},
// plain or percent-encoded) replaced.
std::string manifest_url_text(const url::Url& endpoint, const base::SemVer& running,
                              const UpdateTarget& target);

// Asks the endpoints in turn for the release manifest. Answers the update when the release is newer, nothing
// when it is not or an endpoint answers 204. Errors: no endpoints, a substituted endpoint that does not
// parse, the last transport or manifest error when no endpoint gave a release, no release at all, no package
// for this platform.
Result<std::optional<UpdateRecord>> check_for_update(const UpdateCheck& check, net::HttpClient& client);

}  // namespace velkora::updater
