#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "export_files.hpp"

namespace velkora::assetpack {

struct PackedEntry {
  std::string path;
  std::size_t offset;  // into the blob
  std::size_t size;    // compressed
  std::size_t original_size;
};

// The asset table in the order the run-time lookup expects: entries by perfect-hash slot, their compressed
// bytes back to back in one blob.
struct PackedAssets {
  std::uint64_t hash_key = 0;
  std::vector<std::uint32_t> displacements;
  std::vector<PackedEntry> entries;
  std::vector<std::uint8_t> blob;
  std::vector<std::string> script_hashes;  // one per ".js" file, by path
  std::size_t raw_size = 0;
};

struct PackOptions {
  int quality = 9;  // Brotli quality, 0..11
};

// Compresses every file (in parallel), hashes the scripts and lays the table out.
Result<PackedAssets> pack_assets(const std::vector<AssetFile>& files, const PackOptions& options);

}  // namespace velkora::assetpack
