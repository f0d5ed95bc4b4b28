#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace velkora::assetpack {

// One file of the web export: its absolute key ("/" + path relative to the export, "/" separated).
struct AssetFile {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

// Every regular file below `export_dir`, sorted by key.
Result<std::vector<AssetFile>> read_export(const std::filesystem::path& export_dir);

}  // namespace velkora::assetpack
