/*
 * Turns bytes into code points and back. One state machine, decode_each, walks the bytes and
 * reports each code point or error to a callback: decode_utf8 stores a replacement character for
 * an error, while is_utf8 only notes that one occurred. replace_invalid_utf8 decodes fully and
 * encodes the result again through append_utf8.
 */
#include "base/utf8.hpp"

#include <optional>

namespace velkora::base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The UTF-8 decoder of the Encoding standard: `emit` gets each code point, and nothing for each maximal
// invalid subsequence.
template <class Emit>
void decode_each(std::string_view bytes, Emit emit) {
  char32_t code_point = 0;
  int needed = 0;
  int seen = 0;
  // The range allowed for the next continuation byte. A lead byte may narrow it for the second
  // byte of its sequence only; after that it is 80 to BF again.
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (needed == 0) {
      ++i;
      if (byte < 0x80) {
        emit(char32_t{byte});
      } else if (byte >= 0xC2 && byte <= 0xDF) {
        needed = 1;
        code_point = byte & 0x1F;
      } else if (byte >= 0xE0 && byte <= 0xEF) {
        // Keeps out three-byte forms of values below U+0800 and, after ED, the surrogates U+D800
        // to U+DFFF.
        if (byte == 0xE0) lower = 0xA0;
        if (byte == 0xED) upper = 0x9F;
        needed = 2;
        code_point = byte & 0x0F;
      } else if (byte >= 0xF0 && byte <= 0xF4) {
        // Keeps out four-byte forms of values below U+10000 and, after F4, values above U+10FFFF.
        if (byte == 0xF0) lower = 0x90;
        if (byte == 0xF4) upper = 0x8F;
        needed = 3;
        code_point = byte & 0x07;
      } else {
        // No sequence starts with a continuation byte, with C0 or C1 (two-byte forms of ASCII) or
        // with F5 to FF.
        emit(std::nullopt);
      }
      continue;
    }
    const bool in_range = byte >= lower && byte <= upper;
    lower = 0x80;
    upper = 0xBF;
    if (!in_range) {
      // The byte that broke the sequence is read again as the start of the next one.
      needed = seen = 0;
      code_point = 0;
      emit(std::nullopt);
      continue;
    }
    ++i;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
    code_point = (code_point << 6) | (byte & 0x3F);
    if (++seen == needed) {
      emit(code_point);
      needed = seen = 0;
      code_point = 0;
    }
  }
  // Input that ends inside a sequence gives one error, however many of its bytes were read: E2 82
  // counts once.
  if (needed != 0) emit(std::nullopt);
}

}  // namespace

void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string decode_utf8(std::string_view bytes) {
  std::u32string out;
  // Enough for any input, as each byte yields at most one code point.
  out.reserve(bytes.size());
  decode_each(bytes, [&out](std::optional<char32_t> c) { out += c.value_or(kReplacement); });
  return out;
}

std::string replace_invalid_utf8(std::string_view bytes) {
  std::string text;
  // Only a first guess: a replacement takes three bytes, so a single bad byte makes the text
  // longer.
  text.reserve(bytes.size());
  for (char32_t c : decode_utf8(bytes)) append_utf8(c, text);
  return text;
}

bool is_utf8(std::string_view bytes) {
  // Decoded in place: the bytes may be a secret that must not be copied.
  bool valid = true;
  decode_each(bytes, [&valid](std::optional<char32_t> c) { valid = valid && c.has_value(); });
  return valid;
}

}  // namespace velkora::base
