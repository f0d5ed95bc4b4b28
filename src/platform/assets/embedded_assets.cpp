/*
 * Finds embedded files by path and decompresses them on request. A lookup hashes the path to a
 * single slot and compares the path stored there; `get` then decompresses that entry afresh,
 * without caching the result.
 */
#include "platform/assets/embedded_assets.hpp"

#include "platform/assets/brotli_stream.hpp"
#include "platform/assets/perfect_hash.hpp"

namespace velkora::platform {

EmbeddedAssets::EmbeddedAssets(const EmbeddedAssetTable& table) : table_(table) {}

const AssetEntry* EmbeddedAssets::find(std::string_view path) const {
  // The slot is computed modulo the number of entries, so an empty table must not reach the hash.
  if (table_.entries.empty()) return nullptr;
  const std::size_t slot =
      perfect_hash_lookup(table_.hash_key, table_.displacements, table_.entries.size(), path);
  const AssetEntry& entry = table_.entries[slot];
  // The hash yields a slot for unknown paths too; only this comparison rejects them.
  return entry.path == path ? &entry : nullptr;
}

std::optional<AssetBytes> EmbeddedAssets::get(std::string_view path) const {
  const AssetEntry* entry = find(path);
  if (entry == nullptr) return std::nullopt;
  return decompress_brotli(entry->compressed, entry->size);
}

std::span<const AssetEntry> EmbeddedAssets::entries() const { return table_.entries; }

std::vector<std::string> EmbeddedAssets::script_hashes(std::string_view /*path*/) const {
  // Pages carry no inline-script hashes of their own, so every page gets the same list.
  return {table_.script_hashes.begin(), table_.script_hashes.end()};
}

}  // namespace velkora::platform
