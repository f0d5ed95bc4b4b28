/*
 * Compares what the packer stored with the export files it was given, then checks lookup and
 * script hashes on the same table. Going from the files to the table finds missing or altered
 * entries, and the final count finds surplus ones. The last test ties the packer's hash function
 * to a published digest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "asset_test_support.hpp"
#include "platform/assets/embedded_assets.hpp"
#include "script_hash.hpp"

namespace velkora::testing {
namespace {

// The packer, run by the build on the fixture export, against the files themselves.
TEST(PackedFixtureTable, HoldsEveryFileOfTheExportUnderItsAbsolutePath) {
  const platform::EmbeddedAssets assets(fixture_asset_table());
  std::size_t files = 0;
  for (const auto& item : std::filesystem::recursive_directory_iterator(fixture_export_dir())) {
    if (!item.is_regular_file()) continue;
    ++files;
    // "doc/create/index.html" below the export directory becomes "/doc/create/index.html";
    // generic_string gives forward slashes on any platform.
    const std::string key = "/" + item.path().lexically_relative(fixture_export_dir()).generic_string();
    EXPECT_EQ(to_vector(assets.get(key)), read_bytes(item.path())) << key;
  }
  EXPECT_EQ(assets.entries().size(), files);
}

// Compares addresses, not contents, so find must return this very entry. Two entries with the same
// path could not both pass.
TEST(PackedFixtureTable, EntriesAreInTableOrder) {
  const platform::EmbeddedAssets assets(fixture_asset_table());
  for (const platform::AssetEntry& entry : assets.entries())
    EXPECT_EQ(assets.find(entry.path), &entry) << entry.path;
}

TEST(PackedFixtureTable, ScriptHashesMatchTheServedScripts) {
  const platform::EmbeddedAssets assets(fixture_asset_table());
  auto listed = assets.script_hashes("/index.html");
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed.size(), 3U);
  EXPECT_EQ(listed, recomputed_script_hashes(assets));
  for (const std::string& hash : listed) EXPECT_EQ(hash.size(), 53U) << hash;
  // Both pages must report the same list, in the same order, as neither side is sorted here.
  EXPECT_EQ(assets.script_hashes("/doc/create/index.html"), assets.script_hashes("/index.html"));
}

TEST(ScriptHash, MatchesAKnownDigest) {
  // SHA-256("abc") from FIPS 180-2, in standard Base64.
  EXPECT_EQ(assetpack::script_hash(bytes_of("abc")), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
}

}  // namespace
}  // namespace velkora::testing
