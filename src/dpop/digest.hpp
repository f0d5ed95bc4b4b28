/*
 * Hashes a text's bytes with SHA-256 into 32 raw bytes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velkora::dpop {

std::array<std::uint8_t, 32> sha256(std::string_view text);

}  // namespace velkora::dpop
