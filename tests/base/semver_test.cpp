/*
 * Checks that version texts are split into numbers, pre-release and build metadata, and that
 * malformed ones are refused.
 */
#include "base/semver.hpp"

#include <gtest/gtest.h>

#include "support/result_matchers.hpp"

namespace velkora::base {
namespace {

TEST(SemVer, ParsesReleaseWithBuildMetadata) {
  const auto version = parse_semver("1.14.5+423");
  ASSERT_THAT(version, IsOk());
  EXPECT_EQ(version->major, 1u);
  EXPECT_EQ(version->minor, 14u);
  EXPECT_EQ(version->patch, 5u);
  EXPECT_EQ(version->pre_release, "");
  EXPECT_EQ(version->build_metadata, "423");
  // The short form drops the build metadata, while to_string gives the parsed text back whole.
  EXPECT_EQ(version->short_version(), "1.14.5");
  EXPECT_EQ(version->to_string(), "1.14.5+423");
}

TEST(SemVer, ParsesPreReleaseAndBuild) {
  const auto version = parse_semver("2.0.0-beta.7+build.9");
  ASSERT_THAT(version, IsOk());
  EXPECT_EQ(version->pre_release, "beta.7");
  EXPECT_EQ(version->build_metadata, "build.9");
}

TEST(SemVer, RefusesMalformedVersions) {
  // The rows cover a wrong number of parts, a leading zero, empty identifiers after a sign or
  // between dots, characters outside the allowed set, and a number too large for 64 bits.
  for (const char* text : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3+", "1.2.3+a..b",
                           "1.2.3-a_b", "-1.2.3", "1.2.99999999999999999999"}) {
    EXPECT_FALSE(parse_semver(text).ok()) << text;
  }
}

}  // namespace
}  // namespace velkora::base
