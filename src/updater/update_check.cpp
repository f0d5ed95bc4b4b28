/*
 * Asks the configured endpoints in order for a manifest and turns the first readable one into an
 * UpdateRecord if the comparator accepts its version. For each endpoint the placeholders are
 * filled in, the request is sent and the body is parsed. A failed request or an unreadable body
 * moves on to the next endpoint, while an address that does not parse or a 204 ends the check. The
 * version and the package are looked at only after the loop.
 */
#include "updater/update_check.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "url/percent_encoding.hpp"

namespace velkora::updater {
namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty text is found at every position and the
// loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The version as it goes into an address: control characters and "+" percent-encoded.
std::string encoded_version(const base::SemVer& running) {
  std::string text = url::percent_encode(running.to_string(), url::EncodeSet::c0_control);
  // In a query a bare "+" is commonly read as a space, so "1.2.0+5" goes out as "1.2.0%2B5".
  replace_all(text, "+", "%2B");
  return text;
}

Result<Release> release_from_body(const std::string& body) {
  nlohmann::json manifest;
  // The parser throws on malformed JSON. Caught here, it becomes an ordinary error and the caller
  // can try the next endpoint.
  try {
    manifest = nlohmann::json::parse(body);
  } catch (const nlohmann::json::exception& error) {
    return make_error(error.what());
  }
  return read_release(manifest);
}

}  // namespace

std::string updater_user_agent(const base::SemVer& running) {
  return "velkora-updater/" + running.to_string();
}

std::string manifest_url_text(const url::Url& endpoint, const base::SemVer& running,
                              const UpdateTarget& target) {
  const std::string version = encoded_version(running);
  const std::array<std::pair<std::string_view, std::string_view>, 4> values{{
      {"current_version", version},
      {"target", target.os},
      {"arch", target.arch},
      {"bundle_type", target.bundle_type},
  }};
  std::string text = endpoint.href();
  // A serialized URL carries braces encoded in its path but may keep them plain in its query, so
  // both spellings are replaced. Only the version was encoded beforehand; the other values go in
  // as they are.
  for (const auto& [name, value] : values) replace_all(text, "%7B%7B" + std::string(name) + "%7D%7D", value);
  for (const auto& [name, value] : values) replace_all(text, "{{" + std::string(name) + "}}", value);
  return text;
}

Result<std::optional<UpdateRecord>> check_for_update(const UpdateCheck& check, net::HttpClient& client) {
  if (check.settings.endpoints.empty()) return make_error("Updater does not have any endpoints set.");
  std::optional<std::string> remembered_error;
  std::optional<Release> release;
  for (const url::Url& endpoint : check.settings.endpoints) {
    VELKORA_ASSIGN_OR_RETURN(auto address,
                             url::parse(manifest_url_text(endpoint, check.running, check.target)));
    net::HttpRequest request{
        "GET",
        address.href(),
        {{"Accept", "application/json"}, {"User-Agent", updater_user_agent(check.running)}},
        {}};
    auto response = client.send(request);
    if (!response) {
      remembered_error = response.error();
      continue;
    }
    // This answer is final: later endpoints are not asked, and an error remembered from an earlier
    // one is dropped.
    if (response->status == 204) return std::optional<UpdateRecord>();
    // Skipped without remembering an error. If every endpoint answers 404, the general message
    // after the loop is given; if an earlier request failed, that error is reported instead.
    if (response->status < 200 || response->status > 299) continue;
    auto read = release_from_body(response->body);
    if (!read) {
      remembered_error = read.error();
      continue;
    }
    release = std::move(read.value());
    // An earlier endpoint may have failed, and its error would otherwise turn this success into a
    // failure after the loop.
    remembered_error.reset();
    break;
  }
  if (remembered_error) return make_error(*remembered_error);
  if (!release) return make_error("Could not fetch a valid release JSON from the remote");

  // The comparator must be set, since calling an empty std::function throws.
  const bool newer = check.is_newer(check.running, release->version);
  // Looked up either way, so a manifest without this platform fails even when it offers nothing newer.
  VELKORA_ASSIGN_OR_RETURN(auto package, release_package(*release, check.target));
  if (!newer) return std::optional<UpdateRecord>();
  return std::optional<UpdateRecord>(UpdateRecord{check.running, release->version, release->pub_date,
                                                  release->notes, std::move(package),
                                                  std::move(release->raw)});
}

}  // namespace velkora::updater
