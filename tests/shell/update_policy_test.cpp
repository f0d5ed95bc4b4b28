/*
 * Runs tables of version strings through the two functions that decide whether a release counts as
 * an update. The comparison builds on the rule of the first table: a build number that cannot be
 * read is 0.
 */
#include "shell/update_policy.hpp"

#include <gtest/gtest.h>

#include "support/result_matchers.hpp"

namespace velkora::shell {
namespace {

// Text that does not parse is recorded as a failure and replaced by a default version, so value()
// is not called on an error.
base::SemVer v(const char* text) {
  auto parsed = base::parse_semver(text);
  EXPECT_THAT(parsed, IsOk()) << text;
  return parsed.ok() ? parsed.value() : base::SemVer{};
}

TEST(DesktopBuildNumber, IsTheFirstBuildMetadataPieceWhenAllDigits) {
  struct Case {
    const char* version;
    std::uint64_t build;
  };
  // A leading zero is dropped, so 0424 gives 424. The largest 64-bit value is kept, and one more
  // gives 0 instead of wrapping. In "1.14.5-424" the digits are a pre-release, not build metadata.
  for (const Case& c : {Case{"1.14.5+423", 423}, Case{"1.14.5+0424", 424}, Case{"1.14.5+424.7", 424},
                        Case{"1.14.5+build.424", 0}, Case{"1.14.5", 0}, Case{"1.14.5-424", 0},
                        Case{"1.14.5+18446744073709551615", 18446744073709551615ull},
                        Case{"1.14.5+18446744073709551616", 0}, Case{"1.14.5+4-2", 0}}) {
    EXPECT_EQ(desktop_build_number(v(c.version)), c.build) << c.version;
  }
}

TEST(IsNewerRelease, OrdersByVersionThenBuildIgnoringPreRelease) {
  struct Case {
    const char* running;
    const char* offered;
    bool newer;
  };
  // The build decides only between equal versions: 1.14.6+1 beats 1.14.5+423 despite its lower
  // build. A missing or overflowing build counts as 0, so neither is newer than 423.
  for (const Case& c : {Case{"1.14.5+423", "1.14.5+424", true}, Case{"1.14.5+423", "1.14.5+423", false},
                        Case{"1.14.5+423", "1.14.5+422", false}, Case{"1.14.5+423", "1.14.5", false},
                        Case{"1.14.5+423", "1.14.6+1", true}, Case{"1.14.5+423", "1.13.9+999", false},
                        Case{"1.14.5+423", "2.0.0", true}, Case{"1.14.5+423", "1.14.5-beta+424", true},
                        Case{"1.14.5+423", "1.15.0-rc.1", true}, Case{"1.14.5", "1.14.5+1", true},
                        Case{"1.14.5+423", "1.14.5+18446744073709551616", false}}) {
    EXPECT_EQ(is_newer_release(v(c.running), v(c.offered)), c.newer) << c.running << " vs " << c.offered;
  }
}

}  // namespace
}  // namespace velkora::shell
