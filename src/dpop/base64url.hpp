#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkora::dpop {

// base64url: the URL- and file-name-safe alphabet of RFC 4648 ("-" and "_") without "=" padding.
std::string base64url_encode(std::span<const std::uint8_t> bytes);
std::string base64url_encode(std::string_view text);

// Strict: refuses padding, white space, characters outside the alphabet and non-zero trailing bits.
std::optional<std::vector<std::uint8_t>> base64url_decode(std::string_view text);

// The same alphabet with "=" padding, which must be present and canonical (the length a multiple of 4).
std::optional<std::vector<std::uint8_t>> base64url_decode_padded(std::string_view text);

}  // namespace velkora::dpop
