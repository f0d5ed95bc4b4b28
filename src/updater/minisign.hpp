#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/result.hpp"

namespace velkora::updater {

inline constexpr std::string_view kMinisignWrongKey =
    "The signature was created with a different key than the one provided";
inline constexpr std::string_view kMinisignBadSignature = "The signature verification failed";
inline constexpr std::string_view kMinisignBadEncoding = "Invalid encoding in minisign data";

// Checks `data` against a minisign signature: `public_key` and `signature` are the Base64 of a public-key
// file and of a signature file. Both the prehashed (BLAKE2b-512, "ED") and the legacy ("Ed") form are
// accepted; the trusted comment must carry a valid global signature. Errors: the three texts above.
Status verify_minisign(std::span<const std::uint8_t> data, std::string_view public_key,
                       std::string_view signature);

}  // namespace velkora::updater
