#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/embedded_assets.hpp"

namespace velkora::testing {

// The table packed from tests/assets/fixtures/export.
const platform::EmbeddedAssetTable& fixture_asset_table();

std::filesystem::path fixture_export_dir();
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file);
std::vector<std::uint8_t> bytes_of(std::string_view text);
std::vector<std::uint8_t> to_vector(const platform::AssetBytes& bytes);
std::optional<std::vector<std::uint8_t>> to_vector(const std::optional<platform::AssetBytes>& bytes);

// SHA-256 computed by Botan (not the packer's libsodium), in the list's "'sha256-<base64>'" form.
std::string botan_script_hash(const std::vector<std::uint8_t>& script);
// The hash of every served ".js" entry, sorted.
std::vector<std::string> recomputed_script_hashes(const platform::EmbeddedAssets& assets);

}  // namespace velkora::testing
