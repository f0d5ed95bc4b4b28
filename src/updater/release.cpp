/*
 * Turns a JSON update manifest into a Release and picks the package for one target from it.
 * read_release takes the version, notes and date, then read_packages fills the variant with either
 * a map by platform key or a single package. release_package later branches on which of the two is
 * held. The first field that is wrong ends the read with its error, so a caller gets no
 * half-filled release.
 */
#include "updater/release.hpp"

#include <algorithm>
#include <string_view>

namespace velkora::updater {
namespace {

std::string missing_field(std::string_view key) { return "missing field `" + std::string(key) + "`"; }

std::string not_a_text(std::string_view key) {
  return "invalid type for field `" + std::string(key) + "`: expected a string";
}

// A text field; null counts as absent.
Result<std::optional<std::string>> optional_text(const nlohmann::json& object, std::string_view key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) return make_error(not_a_text(key));
  return std::optional<std::string>(found->get<std::string>());
}

Result<url::Url> package_url(const std::string& text) {
  VELKORA_ASSIGN_OR_RETURN(auto parsed, url::parse(text));
  return parsed;
}

// Both fields are required, and a null one is reported as missing. The URL is parsed last, so a
// missing signature is reported before a malformed address.
Result<ReleasePackage> platform_entry(const nlohmann::json& entry) {
  if (!entry.is_object()) return make_error("invalid type for a `platforms` entry: expected an object");
  VELKORA_ASSIGN_OR_RETURN(auto url_text, optional_text(entry, "url"));
  if (!url_text) return make_error(missing_field("url"));
  VELKORA_ASSIGN_OR_RETURN(auto signature, optional_text(entry, "signature"));
  if (!signature) return make_error(missing_field("signature"));
  VELKORA_ASSIGN_OR_RETURN(auto url, package_url(*url_text));
  return ReleasePackage{std::move(url), std::move(*signature)};
}

// Fills in the release's packages.
Status read_packages(const nlohmann::json& manifest, Release& release) {
  const auto platforms = manifest.find("platforms");
  // A null `platforms` falls through to the top-level fields. An empty object does not: it gives
  // an empty map, in which release_package finds no key.
  if (platforms != manifest.end() && !platforms->is_null()) {
    if (!platforms->is_object()) return make_error("invalid type for field `platforms`: expected an object");
    auto& map = release.packages.emplace<PlatformPackages>();
    for (const auto& [key, entry] : platforms->items()) {
      // One bad entry fails the whole manifest, even when it belongs to another platform than the
      // running one.
      VELKORA_ASSIGN_OR_RETURN(auto package, platform_entry(entry));
      map.emplace(key, std::move(package));
    }
    return {};
  }
  VELKORA_ASSIGN_OR_RETURN(auto url_text, optional_text(manifest, "url"));
  if (!url_text) return make_error("the `url` field was not set on the updater response");
  VELKORA_ASSIGN_OR_RETURN(auto signature, optional_text(manifest, "signature"));
  if (!signature) return make_error("the `signature` field was not set on the updater response");
  VELKORA_ASSIGN_OR_RETURN(auto url, package_url(*url_text));
  release.packages.emplace<ReleasePackage>(ReleasePackage{std::move(url), std::move(*signature)});
  return {};
}

}  // namespace

// The choice is made at compile time, and a build for any other processor stops at the #error.
UpdateTarget this_build_target() {
#if defined(__x86_64__)
  return {"linux", "x86_64", "app"};
#elif defined(__aarch64__)
  return {"linux", "aarch64", "app"};
#else
#error "no update target name for this processor"
#endif
}

// For linux, x86_64 and app this gives "linux-x86_64-app", then "linux-x86_64". release_package
// relies on this order.
std::vector<std::string> platform_keys(const UpdateTarget& target) {
  const std::string base = target.os + "-" + target.arch;
  return {base + "-" + target.bundle_type, base};
}

Result<Release> read_release(const nlohmann::json& manifest) {
  if (!manifest.is_object()) return make_error("invalid type for the updater response: expected an object");
  Release release;
  // `name` stands in for `version`.
  auto version_text = optional_text(manifest, "version");
  // Two layers are tested: the Result fails on a wrong type, while the optional inside is empty
  // when the field is absent or null. Only absence leads on to `name`; a `version` that is a
  // number, say, is an error at once.
  if (!version_text) return version_text.failure();
  if (!version_text.value()) {
    version_text = optional_text(manifest, "name");
    if (!version_text) return version_text.failure();
  }
  if (!version_text.value()) return make_error(missing_field("version"));
  std::string_view version = **version_text;
  // "v1.2.0" becomes "1.2.0", and several leading v's all go. For a text that is empty or nothing
  // but v's the search gives npos, which min cuts to the size, since removing more than the view
  // holds is undefined.
  version.remove_prefix(std::min(version.find_first_not_of('v'), version.size()));
  VELKORA_ASSIGN_OR_RETURN(auto parsed, base::parse_semver(version));
  release.version = std::move(parsed);

  VELKORA_ASSIGN_OR_RETURN(release.notes, optional_text(manifest, "notes"));

  VELKORA_ASSIGN_OR_RETURN(auto pub_date, optional_text(manifest, "pub_date"));
  // A release may lack a date, but one that is present and does not parse fails the read.
  if (pub_date) {
    VELKORA_ASSIGN_OR_RETURN(auto time, parse_rfc3339(*pub_date));
    release.pub_date = time;
  }

  VELKORA_TRY(read_packages(manifest, release));
  // A full copy, so fields that are not read here stay available to the holder of the release.
  release.raw = manifest;
  return release;
}

Result<ReleasePackage> release_package(const Release& release, const UpdateTarget& target) {
  // A top-level package is answered whatever the target is.
  if (const auto* package = std::get_if<ReleasePackage>(&release.packages)) return *package;
  const auto& platforms = std::get<PlatformPackages>(release.packages);
  const std::vector<std::string> keys = platform_keys(target);
  std::string listed;
  for (const std::string& key : keys) {
    if (const auto found = platforms.find(key); found != platforms.end()) return found->second;
    // Gathers the keys tried, quoted and separated by commas, for the error below.
    listed += (listed.empty() ? "\"" : ", \"") + key + "\"";
  }
  return make_error("None of the fallback platforms `[" + listed +
                    "]` were found in the response `platforms` object");
}

}  // namespace velkora::updater
