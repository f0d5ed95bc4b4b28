/*
 * Parses version texts strictly and prints them back. The parser cuts the optional parts off the
 * end, build metadata before pre-release, and what remains must be exactly three numbers; each
 * failure names the whole input text.
 */
#include "base/semver.hpp"

#include <charconv>

namespace velkora::base {
namespace {

bool is_identifier_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Dot-separated non-empty identifiers of [0-9A-Za-z-].
bool valid_identifiers(std::string_view text) {
  if (text.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view piece = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // Catches a leading, trailing or doubled dot: "a..b" gives an empty second piece, and "a." an
    // empty last one.
    if (piece.empty()) return false;
    for (char c : piece) {
      if (!is_identifier_char(c)) return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// Refuses leading zeros ("01", though "0" alone is fine) and numbers beyond 64 bits. The end check
// refuses what from_chars leaves unread, such as the "x" in "1x".
bool parse_number(std::string_view text, std::uint64_t& out) {
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string SemVer::short_version() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::string SemVer::to_string() const {
  std::string text = short_version();
  if (!pre_release.empty()) text += "-" + pre_release;
  if (!build_metadata.empty()) text += "+" + build_metadata;
  return text;
}

Result<SemVer> parse_semver(std::string_view text) {
  SemVer version;
  std::string_view rest = text;
  // The plus is looked for first because build metadata may hold hyphens: in "1.0.0+a-b" the
  // hyphen must not start a pre-release.
  if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
    version.build_metadata = std::string(rest.substr(plus + 1));
    if (!valid_identifiers(version.build_metadata))
      return make_error("invalid build metadata in version " + std::string(text));
    rest = rest.substr(0, plus);
  }
  // Only the first hyphen separates, so "1.2.3-rc-1" has the pre-release "rc-1".
  if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
    version.pre_release = std::string(rest.substr(dash + 1));
    if (!valid_identifiers(version.pre_release))
      return make_error("invalid pre-release in version " + std::string(text));
    rest = rest.substr(0, dash);
  }
  std::uint64_t* fields[] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t dot = rest.find('.');
    const bool last = i == 2;
    if (last != (dot == std::string_view::npos)) return make_error("invalid version " + std::string(text));
    if (!parse_number(rest.substr(0, dot), *fields[i]))
      return make_error("invalid version " + std::string(text));
    rest = last ? std::string_view{} : rest.substr(dot + 1);
  }
  return version;
}

}  // namespace velkora::base
