#include "base/base64.hpp"

#include <sodium.h>

#include <optional>

#include "base/bytes.hpp"

namespace velkora::base {
namespace {

bool padded(Base64Variant variant) {
  return variant == Base64Variant::standard || variant == Base64Variant::url_padded;
}

bool url_alphabet(Base64Variant variant) {
  return variant == Base64Variant::url || variant == Base64Variant::url_padded;
}

int sodium_variant(Base64Variant variant) {
  switch (variant) {
    case Base64Variant::standard:
      return sodium_base64_VARIANT_ORIGINAL;
    case Base64Variant::standard_unpadded:
      return sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
    case Base64Variant::url:
      return sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    case Base64Variant::url_padded:
      return sodium_base64_VARIANT_URLSAFE;
  }
  return sodium_base64_VARIANT_ORIGINAL;
}

// The six-bit value of an alphabet character, or -1.
int symbol_value(char c, Base64Variant variant) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == (url_alphabet(variant) ? '-' : '+')) return 62;
  if (c == (url_alphabet(variant) ? '_' : '/')) return 63;
  return -1;
}

std::string symbol_fault(const char* what, char c, std::size_t offset) {
  return std::string(what) + " " + std::to_string(static_cast<unsigned char>(c)) + ", offset " +
         std::to_string(offset) + ".";
}

// The symbols before the padding: the whole text for the unpadded variants.
std::string_view symbols_of(std::string_view text, Base64Variant variant) {
  return padded(variant) ? text.substr(0, text.find('=')) : text;
}

// A character outside the alphabet, or a padding run holding something other than "=". Checked before
// libsodium decodes: libsodium 1.0.18 ignores the high bit of each character, so bytes from 0x80 up would
// otherwise decode as the letters and signs of their low seven bits.
std::optional<std::string> alphabet_fault(std::string_view text, Base64Variant variant) {
  const std::string_view symbols = symbols_of(text, variant);
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (symbol_value(symbols[i], variant) < 0) return symbol_fault("Invalid symbol", symbols[i], i);
  }
  for (std::size_t i = symbols.size(); i < text.size(); ++i) {
    if (text[i] != '=') return symbol_fault("Invalid symbol", text[i], i);
  }
  return std::nullopt;
}

// Why a text of alphabet characters and padding was refused; libsodium itself only says yes or no.
std::string shape_fault(std::string_view text, Base64Variant variant) {
  const std::string_view symbols = symbols_of(text, variant);
  const std::size_t padding = text.size() - symbols.size();
  if (padded(variant) ? text.size() % 4 != 0 : symbols.size() % 4 == 1) return "Invalid input length.";
  if (symbols.size() % 4 == 1 || (padded(variant) && padding != (4 - symbols.size() % 4) % 4)) {
    return "Invalid padding";
  }
  if (!symbols.empty()) {
    const int last = symbol_value(symbols.back(), variant);
    const int unused_bits_mask = symbols.size() % 4 == 2 ? 0x0f : symbols.size() % 4 == 3 ? 0x03 : 0;
    if ((last & unused_bits_mask) != 0)
      return symbol_fault("Invalid last symbol", symbols.back(), symbols.size() - 1);
  }
  return "Invalid padding";
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes, Base64Variant variant) {
  const int sodium = sodium_variant(variant);
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium);
  text.pop_back();  // the terminating NUL
  return text;
}

std::string base64_encode(std::string_view text, Base64Variant variant) {
  return base64_encode(bytes_of(text), variant);
}

Result<std::vector<std::uint8_t>> base64_decode(std::string_view text, Base64Variant variant) {
  if (auto fault = alphabet_fault(text, variant)) return make_error(std::move(*fault));
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  // No ignored characters and no end pointer: libsodium then fails, rather than stopping early with success,
  // when it does not take the whole text (surplus padding, for one).
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_variant(variant)) != 0) {
    return make_error(shape_fault(text, variant));
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace velkora::base
