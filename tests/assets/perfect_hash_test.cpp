/*
 * Checks the perfect hash from both ends: the builder that lays out the slots, and the lookup that
 * finds them again at run time. Large generated path sets go straight to the builder, or through a
 * packed in-memory table to the asset lookup. Small cases cover one key, no keys, a repeated key
 * and an empty table.
 */
#include "platform/assets/perfect_hash.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "asset_test_support.hpp"
#include "memory_table.hpp"
#include "perfect_hash_builder.hpp"
#include "support/result_matchers.hpp"

namespace velkora::testing {
namespace {

// Paths shaped like an export's: pages, their payloads and content-hashed chunks.
std::vector<std::string> generated_paths(std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; paths.size() < count; ++i) {
    const std::string page = "/section" + std::to_string(i % 37) + "/page-" + std::to_string(i);
    paths.push_back(page + "/index.html");
    paths.push_back(page + "/__next._tree.txt");
    // The multiplication scatters the leading number and the trailing i keeps the name unique: i =
    // 1 gives 427799-1.js.
    paths.push_back("/_next/static/chunks/" + std::to_string(i * 2654435761U % 1000003) + "-" +
                    std::to_string(i) + ".js");
  }
  // A round adds three paths and may overshoot the count, so the surplus is cut off.
  paths.resize(count);
  return paths;
}

// The views point into the given strings, which must outlive them.
std::vector<std::string_view> views_of(const std::vector<std::string>& paths) {
  return {paths.begin(), paths.end()};
}

TEST(PerfectHash, GivesEveryKeyOfAGeneratedSetItsOwnSlot) {
  const auto paths = generated_paths(3000);
  const auto keys = views_of(paths);
  const auto layout = assetpack::build_perfect_hash(keys);
  ASSERT_THAT(layout, IsOk());
  // 3000 keys give 1200 displacements, two for every five keys.
  EXPECT_EQ(layout->displacements.size(), 2 * 600U);

  // Sorted, the slots equal 0, 1, 2 and so on exactly when none is repeated or skipped.
  std::vector<std::uint32_t> slots = layout->slots;
  std::sort(slots.begin(), slots.end());
  std::vector<std::uint32_t> all(paths.size());
  std::iota(all.begin(), all.end(), 0U);
  EXPECT_EQ(slots, all) << "the slots are not a permutation of the table";

  // The run-time lookup must compute the same slot as the builder, or stored paths would be
  // missed.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(platform::perfect_hash_lookup(layout->key, layout->displacements, keys.size(), keys[i]),
              layout->slots[i])
        << keys[i];
  }
}

TEST(PerfectHash, FindsEveryStoredPathAndNothingElse) {
  const auto paths = generated_paths(3000);
  std::vector<assetpack::AssetFile> files;
  for (const std::string& path : paths) files.push_back({path, bytes_of(path)});
  const MemoryTable memory(files);
  const platform::EmbeddedAssets assets(memory.table());

  for (const std::string& path : paths) {
    const platform::AssetEntry* entry = assets.find(path);
    ASSERT_NE(entry, nullptr) << path;
    EXPECT_EQ(entry->path, path);
  }
  EXPECT_EQ(to_vector(assets.get(paths[1234])), bytes_of(paths[1234]));
  // A perfect hash also sends unknown strings to some slot, so find must compare the path itself.
  // These are mostly near misses: a character added, or the first or last one dropped.
  for (const std::string& absent : {std::string(), std::string("/"), paths[0] + "x", paths[1].substr(1),
                                    paths[2].substr(0, paths[2].size() - 1), std::string("/index.html")}) {
    EXPECT_EQ(assets.find(absent), nullptr) << absent;
    EXPECT_FALSE(assets.get(absent).has_value()) << absent;
  }
}

TEST(PerfectHash, HandlesASingleKey) {
  const std::vector<std::string_view> keys{"/index.html"};
  const auto layout = assetpack::build_perfect_hash(keys);
  ASSERT_THAT(layout, IsOk());
  EXPECT_EQ(layout->slots, std::vector<std::uint32_t>{0});
  EXPECT_EQ(layout->displacements.size(), 2U);
}

TEST(PerfectHash, RefusesEmptyAndDuplicatedKeySets) {
  const auto empty = assetpack::build_perfect_hash({});
  ASSERT_THAT(empty, IsErrorWith("no keys to hash"));

  const std::vector<std::string_view> twice{"/a.js", "/b.js", "/a.js"};
  const auto duplicated = assetpack::build_perfect_hash(twice);
  ASSERT_THAT(duplicated, IsErrorWith("duplicate key /a.js"));
}

TEST(PerfectHash, EmptyTableFindsNothing) {
  // With no entries there is no slot to inspect, so find has to answer null.
  const platform::EmbeddedAssetTable empty{0, {}, {}, {}};
  EXPECT_EQ(platform::EmbeddedAssets(empty).find("/index.html"), nullptr);
}

}  // namespace
}  // namespace velkora::testing
