// assetpack: packs the web export into the asset table that the executable carries.
//   assetpack --export-dir <dir> --output <prefix> --function <qualified name> [--quality <0..11>]
#include <malloc.h>
#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "asset_packer.hpp"
#include "export_files.hpp"
#include "table_sources.hpp"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "assetpack: %s\n", message.c_str());
  return EXIT_FAILURE;
}

// Brotli's working tables for each file are several megabytes. Served from fresh pages of the system each
// time (glibc's default for blocks that large, and its per-thread heaps hand freed memory back at once), they
// cost more than the compression itself; kept in one heap that the workers share and reused from file to
// file, packing takes seconds instead of a minute.
void keep_large_blocks_in_the_heap() {
  constexpr int kLarge = 1 << 30;
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kLarge);
  mallopt(M_TRIM_THRESHOLD, kLarge);
}

}  // namespace

int main(int argc, char** argv) {
  keep_large_blocks_in_the_heap();
  std::map<std::string, std::string> options{{"--quality", "9"}};
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  if (argc % 2 == 0 || !options.contains("--export-dir") || !options.contains("--output") ||
      !options.contains("--function")) {
    return fail(
        "usage: assetpack --export-dir <dir> --output <prefix> --function <name> [--quality <0..11>]");
  }
  const int quality = std::atoi(options["--quality"].c_str());
  if (quality < 0 || quality > 11) return fail("the Brotli quality must be 0..11");
  if (sodium_init() < 0) return fail("libsodium failed to start");

  auto files = velkora::assetpack::read_export(options["--export-dir"]);
  if (!files) return fail(files.error());
  auto packed = velkora::assetpack::pack_assets(*files, {.quality = quality});
  if (!packed) return fail(packed.error());
  if (auto status =
          velkora::assetpack::write_table_sources(*packed, {options["--output"], options["--function"]});
      !status) {
    return fail(status.error());
  }
  std::printf("assetpack: %zu files, %zu bytes, %zu compressed, %zu scripts, %zu displacement pairs\n",
              packed->entries.size(), packed->raw_size, packed->blob.size(), packed->script_hashes.size(),
              packed->displacements.size() / 2);
  return EXIT_SUCCESS;
}
