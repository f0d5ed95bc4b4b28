/*
 * Trims and splits UTF-8 text at Unicode white space. Text is decoded to code points first,
 * because characters such as U+00A0 take several bytes in UTF-8, and the results are encoded
 * again.
 */
#include "auth/white_space.hpp"

#include "base/utf8.hpp"

namespace velkora::auth {
namespace {

std::string encode(std::u32string_view code_points) {
  std::string out;
  for (const char32_t c : code_points) base::append_utf8(c, out);
  return out;
}

}  // namespace

bool is_white_space(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      // The run of typographic spaces; U+200B, the zero-width space, lies just outside and does
      // not count.
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string trim_white_space(std::string_view text) {
  const std::u32string code_points = base::decode_utf8(text);
  std::size_t first = 0;
  std::size_t last = code_points.size();
  while (first < last && is_white_space(code_points[first])) ++first;
  while (last > first && is_white_space(code_points[last - 1])) --last;
  // For text of only white space first has met last, so the result is empty.
  return encode(std::u32string_view(code_points).substr(first, last - first));
}

std::vector<std::string> split_white_space(std::string_view text) {
  const std::u32string code_points = base::decode_utf8(text);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Runs one step past the end so that the last piece is flushed too. For " a b", pieces are cut
  // at i = 2 and i = 4; at i = 0 nothing lies before the space, so no empty piece is added.
  for (std::size_t i = 0; i <= code_points.size(); ++i) {
    if (i < code_points.size() && !is_white_space(code_points[i])) continue;
    if (i > start) pieces.push_back(encode(std::u32string_view(code_points).substr(start, i - start)));
    start = i + 1;
  }
  return pieces;
}

}  // namespace velkora::auth
