#include "dpop/base64url.hpp"

#include <sodium.h>

#include <cstring>

namespace velkora::dpop {

namespace {
constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string base64url_encode(std::span<const std::uint8_t> bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), kVariant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string base64url_encode(std::string_view text) {
  return base64url_encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> base64url_decode(std::string_view text) {
  // libsodium's decoder ignores the high bit of each character, so bytes 0x80 and above would decode as
  // letters: the alphabet is checked first.
  if (text.find_first_not_of(kAlphabet) != std::string_view::npos) return std::nullopt;
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        kVariant) != 0) {
    return std::nullopt;
  }
  // libsodium stops early and still succeeds at the first character it does not take: the whole text must be
  // used.
  if (end != text.data() + text.size()) return std::nullopt;
  bytes.resize(length);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> base64url_decode_padded(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // One "=" stands for a last group of three characters, two for a group of two.
  const std::string_view core = text.substr(0, text.size() - padding);
  if (padding != 0 && core.size() % 4 != 4 - padding) return std::nullopt;
  return base64url_decode(core);
}

}  // namespace velkora::dpop
