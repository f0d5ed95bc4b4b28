/*
 * Turns a percent-encoded URL path into valid UTF-8 text in two passes. The first decodes escapes
 * to raw bytes and the second repairs the result. They cannot be merged per escape, because one
 * character may be spread over several, as in "%C3%A9".
 */
#include "platform/assets/request_path.hpp"

#include <cstdint>
#include <optional>

namespace velkora::platform {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

std::optional<std::uint8_t> hex_value(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

std::string percent_decode_bytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: "%41" at the end passes, while "%4" is copied
    // unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_value(text[i + 1]);
      const auto low = hex_value(text[i + 2]);
      if (high && low) {
        // For "%2F" the digits are 2 and 15, giving 2 * 16 + 15 = 47, the code of "/".
        bytes.push_back(static_cast<char>(*high << 4 | *low));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return bytes;
}

// A well-formed UTF-8 sequence: its length and the range its second byte must lie in (later bytes: 80..BF).
struct SequenceShape {
  std::size_t length;
  std::uint8_t second_low;
  std::uint8_t second_high;
};

// The narrowed second-byte ranges shut out overlong forms (E0, F0), surrogates (ED) and values
// above U+10FFFF (F4). E0 and ED are tested before the general E1 to EF range, which contains ED.
// Length 0 marks a byte that cannot start a sequence.
SequenceShape shape_of(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Replaces ill-formed input by "maximal subparts", the practice the Unicode standard recommends (ch. 3.9).
std::string replace_invalid_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    if (lead < 0x80) {
      text.push_back(bytes[i]);
      ++i;
      continue;
    }
    const SequenceShape shape = shape_of(lead);
    // Starting at one guarantees progress even for an invalid lead byte, whose length 0 can never
    // equal `matched`.
    std::size_t matched = 1;
    while (matched < shape.length && i + matched < bytes.size()) {
      const auto next = static_cast<std::uint8_t>(bytes[i + matched]);
      const std::uint8_t low = matched == 1 ? shape.second_low : 0x80;
      const std::uint8_t high = matched == 1 ? shape.second_high : 0xBF;
      if (next < low || next > high) break;
      ++matched;
    }
    if (matched == shape.length) {
      text.append(bytes.substr(i, matched));
    } else {
      // For E2 82 41 the lead promises three bytes but 41 does not fit, so E2 82 becomes one
      // replacement character and 41 is then read as "A".
      text.append(kReplacementCharacter);
    }
    i += matched;
  }
  return text;
}

}  // namespace

std::string percent_decode_lossy(std::string_view text) { return replace_invalid_utf8(percent_decode_bytes(text)); }

}  // namespace velkora::platform
