/*
 * Ranks releases by major, minor and patch, and settles a tie by the build number read from the
 * metadata.
 */
#include "shell/update_policy.hpp"

#include <charconv>
#include <string_view>
#include <tuple>

namespace velkora::shell {

std::uint64_t desktop_build_number(const base::SemVer& version) {
  const std::string_view metadata = version.build_metadata;
  // Without a dot the whole metadata is the piece, so "27" and "27.abc" both give 27.
  const std::string_view piece = metadata.substr(0, metadata.find('.'));
  if (piece.empty() || piece.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
  // A number too large for 64 bits is an error here and counts as 0.
  return error == std::errc() && end == piece.data() + piece.size() ? number : 0;
}

bool is_newer_release(const base::SemVer& running, const base::SemVer& offered) {
  const auto triple = [](const base::SemVer& v) { return std::tie(v.major, v.minor, v.patch); };
  if (triple(offered) != triple(running)) return triple(offered) > triple(running);
  // Strictly greater, so an identical release is not newer.
  return desktop_build_number(offered) > desktop_build_number(running);
}

}  // namespace velkora::shell
