// Fuzz target: any manifest body, timestamp or minisign text is either read or refused, never a crash; what
// is read keeps its meaning when written out and read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "updater/minisign.hpp"
#include "updater/release.hpp"
#include "updater/rfc3339.hpp"

namespace {

using namespace velkora::updater;

void require(bool condition, const char* what, std::string_view input) {
  if (condition) return;
  std::fprintf(stderr, "%s: <%.*s>\n", what, static_cast<int>(input.size()), input.data());
  std::abort();
}

void check_timestamp(std::string_view text) {
  const auto time = parse_rfc3339(text);
  if (!time) return;
  const std::string canonical = format_rfc3339(*time);
  const auto again = parse_rfc3339(canonical);
  require(again.ok(), "canonical timestamp does not parse", text);
  // A "-00:00" offset reads back as "Z", the same offset.
  require(*again == *time, "canonical timestamp means another time", text);
  require(format_rfc3339(*again) == canonical, "canonical timestamp is not stable", text);
}

void check_manifest(std::string_view body) {
  const auto manifest = nlohmann::json::parse(body, nullptr, false);
  if (manifest.is_discarded()) return;
  const auto release = read_release(manifest);
  if (!release) return;
  const auto version = velkora::base::parse_semver(release->version.to_string());
  require(version.ok() && version.value() == release->version, "release version does not read back", body);
  for (const UpdateTarget& target : {UpdateTarget{"darwin", "x86_64", "app"}, this_build_target()}) {
    const auto package = release_package(*release, target);
    if (package) require(!package->url.href().empty(), "package without an address", body);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check_timestamp(input);
  check_manifest(input);
  // The first line stands for the public key, the rest for the signature, both as the settings hold them.
  const auto newline = input.find('\n');
  const std::string_view key = input.substr(0, newline);
  const std::string_view signature =
      newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);
  const velkora::Status verified = verify_minisign({data, size}, key, signature);
  if (!verified) {
    const std::string& error = verified.error();
    require(error == kMinisignBadEncoding || error == kMinisignWrongKey || error == kMinisignBadSignature,
            "unknown minisign error", input);
  }
  return 0;
}
