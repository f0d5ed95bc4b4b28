#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velkora::assetpack {

// "'sha256-<standard Base64 of the SHA-256 digest>'": the source expression that would allow the script.
std::string script_hash(std::span<const std::uint8_t> script);

}  // namespace velkora::assetpack
