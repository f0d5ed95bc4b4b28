#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

// Strict Base64 (RFC 4648) on libsodium: a text decodes only when it is the one canonical encoding of its
// bytes in the chosen variant, with no white space, line breaks or characters from the other alphabet.
namespace velkora::base {

enum class Base64Variant {
  standard,           // "+" and "/", "=" padding to a multiple of four characters
  standard_unpadded,  // "+" and "/", no padding
  url,                // base64url: "-" and "_", no padding
  url_padded,         // "-" and "_", "=" padding to a multiple of four characters
};

std::string base64_encode(std::span<const std::uint8_t> bytes, Base64Variant variant);
std::string base64_encode(std::string_view text, Base64Variant variant);

// The decoded bytes. Errors say why the text is not canonical, naming the first fault found: "Invalid symbol
// <byte>, offset <index>." (a character outside the alphabet, or "=" where no padding belongs), "Invalid
// input length.", "Invalid padding", "Invalid last symbol <byte>, offset <index>." (non-zero trailing bits).
Result<std::vector<std::uint8_t>> base64_decode(std::string_view text, Base64Variant variant);

}  // namespace velkora::base
