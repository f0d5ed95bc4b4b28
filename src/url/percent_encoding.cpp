/*
 * Writes the characters a URL part may not hold as %XX and reads such escapes back. Encoding works
 * on code points but decoding on bytes, so decoded text need not be valid UTF-8 and callers must
 * allow for that.
 */
#include "url/percent_encoding.hpp"

#include <optional>

#include "base/utf8.hpp"

namespace velkora::url {
namespace {

bool in_query_base(char32_t c) { return c == ' ' || c == '"' || c == '#' || c == '<' || c == '>'; }

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

void append_escaped_byte(unsigned char byte, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

bool in_encode_set(char32_t c, EncodeSet set) {
  // Controls, DEL and everything outside ASCII are in every set, so the cases below only decide on
  // printable ASCII.
  if (c < 0x20 || c > 0x7E) return true;
  switch (set) {
    case EncodeSet::c0_control:
      return false;
    case EncodeSet::fragment:
      return c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
    case EncodeSet::query:
      return in_query_base(c);
    case EncodeSet::special_query:
      return in_query_base(c) || c == '\'';
    case EncodeSet::path:
      return in_query_base(c) || c == '?' || c == '^' || c == '`' || c == '{' || c == '}';
    case EncodeSet::userinfo:
      return in_encode_set(c, EncodeSet::path) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' ||
             (c >= '[' && c <= '^') || c == '|';
    case EncodeSet::component:
      return in_encode_set(c, EncodeSet::userinfo) || (c >= '$' && c <= '&') || c == '+' || c == ',';
    case EncodeSet::form_urlencoded:
      return in_encode_set(c, EncodeSet::component) || c == '!' || (c >= '\'' && c <= ')') || c == '~';
  }
  // Reached only with a value that is no enumerator; the character is then escaped.
  return true;
}

void append_percent_encoded(char32_t c, EncodeSet set, std::string& out) {
  if (!in_encode_set(c, set)) {
    // Only 0x20 to 0x7E gets here, so the cast to char loses nothing.
    out += static_cast<char>(c);
    return;
  }
  std::string bytes;
  base::append_utf8(c, bytes);
  for (char byte : bytes) append_escaped_byte(static_cast<unsigned char>(byte), out);
}

std::string percent_encode(std::string_view text, EncodeSet set, bool space_as_plus) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : base::decode_utf8(text)) {
    // The result reads back unambiguously only if `set` holds '+', as form_urlencoded does: a real
    // plus is then written %2B.
    if (space_as_plus && c == ' ') {
      out += '+';
    } else {
      append_percent_encoded(c, set, out);
    }
  }
  return out;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An incomplete or malformed escape is kept as text: "%4" and "%zz" come out unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_value(text[i + 1]);
      const auto low = hex_value(text[i + 2]);
      if (high && low) {
        out += static_cast<char>(*high * 16 + *low);
        // Skipping the digits means the output is not decoded again: "%2541" becomes "%41".
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace velkora::url
