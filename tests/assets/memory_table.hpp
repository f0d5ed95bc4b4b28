#pragma once

#include <cstdint>
#include <list>
#include <string_view>
#include <vector>

#include "asset_packer.hpp"
#include "platform/assets/embedded_assets.hpp"

namespace velkora::testing {

// An asset table packed in memory by the generator's packer, for cases a fixture directory cannot show.
class MemoryTable {
 public:
  explicit MemoryTable(const std::vector<assetpack::AssetFile>& files);
  MemoryTable(const MemoryTable&) = delete;
  MemoryTable& operator=(const MemoryTable&) = delete;

  // Replaces what is stored for `path` (normally its Brotli stream) by `stored`.
  void store_raw(std::string_view path, std::vector<std::uint8_t> stored);
  const platform::EmbeddedAssetTable& table() const { return table_; }

 private:
  assetpack::PackedAssets packed_;
  std::vector<platform::AssetEntry> entries_;
  std::vector<std::string_view> script_hashes_;
  std::list<std::vector<std::uint8_t>> raw_;
  platform::EmbeddedAssetTable table_;
};

}  // namespace velkora::testing
