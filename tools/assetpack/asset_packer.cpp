/*
 * Turns a list of files into one lookup table: it finds a perfect hash for the paths, compresses
 * the contents on several threads, and joins the results into a blob in slot order. The hash comes
 * first, so an empty list or a duplicate path fails before time is spent on compression. The raw
 * size and the script hashes are gathered last, in input order.
 */
#include "asset_packer.hpp"

#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string_view>
#include <thread>

#include "perfect_hash_builder.hpp"
#include "script_hash.hpp"

namespace velkora::assetpack {
namespace {

std::optional<std::vector<std::uint8_t>> compress(const std::vector<std::uint8_t>& bytes, int quality) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()));
  // Goes in as the capacity of the buffer and comes back as the number of bytes written.
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(), bytes.data(),
                             &size, out.data())) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

Result<std::vector<std::vector<std::uint8_t>>> compress_all(const std::vector<AssetFile>& files,
                                                            int quality) {
  std::vector<std::optional<std::vector<std::uint8_t>>> compressed(files.size());
  // Shared work counter: each next++ gives an index to one worker, which writes just that element
  // of compressed, so no lock is needed.
  std::atomic<std::size_t> next{0};
  // hardware_concurrency may return 0 when the number is unknown; one worker must still run.
  const unsigned workers = std::max(1U, std::thread::hardware_concurrency());
  {
    // Leaving this scope joins the threads, so the results are complete before they are read
    // below.
    std::vector<std::jthread> pool;
    for (unsigned w = 0; w < workers; ++w) {
      pool.emplace_back([&] {
        for (std::size_t i = next++; i < files.size(); i = next++)
          compressed[i] = compress(files[i].bytes, quality);
      });
    }
  }
  std::vector<std::vector<std::uint8_t>> result;
  result.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!compressed[i]) return make_error("cannot compress " + files[i].path);
    result.push_back(std::move(*compressed[i]));
  }
  return result;
}

}  // namespace

Result<PackedAssets> pack_assets(const std::vector<AssetFile>& files, const PackOptions& options) {
  std::vector<std::string_view> keys;
  keys.reserve(files.size());
  for (const AssetFile& file : files) keys.push_back(file.path);
  auto layout = build_perfect_hash(keys);
  if (!layout) return layout.failure();
  auto compressed = compress_all(files, options.quality);
  if (!compressed) return compressed.failure();

  PackedAssets packed;
  packed.hash_key = layout->key;
  packed.displacements = std::move(layout->displacements);
  std::vector<std::size_t> file_at_slot(files.size());
  // Turns file-to-slot into slot-to-file: slots {2, 0, 1} give {1, 2, 0}.
  for (std::size_t i = 0; i < files.size(); ++i) file_at_slot[layout->slots[i]] = i;
  for (const std::size_t i : file_at_slot) {
    const std::vector<std::uint8_t>& bytes = (*compressed)[i];
    // The blob's size before the append is the entry's offset, so the entry has to be added first.
    packed.entries.push_back(
        PackedEntry{files[i].path, packed.blob.size(), bytes.size(), files[i].bytes.size()});
    packed.blob.insert(packed.blob.end(), bytes.begin(), bytes.end());
  }
  for (const AssetFile& file : files) {
    packed.raw_size += file.bytes.size();
    if (file.path.ends_with(".js")) packed.script_hashes.push_back(script_hash(file.bytes));
  }
  return packed;
}

}  // namespace velkora::assetpack
