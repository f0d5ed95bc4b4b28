/*
 * Packs asset files in memory and gives each packed entry a view of its bytes in the packed blob.
 * A stored stream can afterwards be swapped for raw bytes, which the object then owns.
 */
#include "memory_table.hpp"

#include <stdexcept>
#include <string>

namespace velkora::testing {
namespace {

assetpack::PackedAssets pack_or_throw(const std::vector<assetpack::AssetFile>& files) {
  auto packed = assetpack::pack_assets(files, {.quality = 1});
  if (!packed) throw std::runtime_error(packed.error());
  return std::move(*packed);
}

}  // namespace

MemoryTable::MemoryTable(const std::vector<assetpack::AssetFile>& files) : packed_(pack_or_throw(files)) {
  for (const assetpack::PackedEntry& entry : packed_.entries) {
    entries_.push_back(
        {entry.path, std::span(packed_.blob).subspan(entry.offset, entry.size), entry.original_size});
  }
  script_hashes_.assign(packed_.script_hashes.begin(), packed_.script_hashes.end());
  table_ = {packed_.hash_key, packed_.displacements, entries_, script_hashes_};
}

void MemoryTable::store_raw(std::string_view path, std::vector<std::uint8_t> stored) {
  for (platform::AssetEntry& entry : entries_) {
    if (entry.path != path) continue;
    // raw_ is a list, so a later call adds its buffer without moving the earlier ones that entries
    // view.
    entry.compressed = raw_.emplace_back(std::move(stored));
    return;
  }
  throw std::runtime_error("no entry " + std::string(path));
}

}  // namespace velkora::testing
