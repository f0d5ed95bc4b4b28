/*
 * Feeds JSON values to the manifest and settings readers and compares the fields or the error text
 * that comes back. A manifest goes through read_release first, and the release then goes to
 * release_package with a target, so a manifest that cannot be read is told apart from one that has
 * nothing for the platform. Tests with many inputs walk a table in which a nullptr column selects
 * the assertions to run, and they print the JSON on failure to show which row broke.
 */
#include "updater/release.hpp"

#include <gtest/gtest.h>

#include "support/result_matchers.hpp"
#include "updater/updater_settings.hpp"
#include "updater/updater_test_support.hpp"

namespace velkora::updater {
namespace {

using nlohmann::json;
using testing::kMac;

// The tests expect the signature back exactly as written, so one fixed text will do.
json package(const char* url) { return {{"url", url}, {"signature", "c2ln"}}; }

TEST(ReadRelease, VersionIsReadWithoutLeadingVsAndNameStandsInForIt) {
  struct Case {
    json fields;
    const char* version;  // nullptr: the error below
    const char* error;
  };
  // Leading lower-case v's are stripped before parsing, even two of them: vv2.0.0-rc.1 reads as
  // 2.0.0-rc.1. An upper-case V stays and makes the version invalid. The name counts only when
  // there is no version, so 9.9.9 is passed over. A null version is reported as missing, while a
  // number is a type error.
  const Case cases[] = {
      {{{"version", "1.14.5+424"}}, "1.14.5+424", nullptr},
      {{{"version", "v1.14.6"}}, "1.14.6", nullptr},
      {{{"version", "vv2.0.0-rc.1"}}, "2.0.0-rc.1", nullptr},
      {{{"name", "v1.15.0"}}, "1.15.0", nullptr},
      {{{"version", "1.15.0"}, {"name", "9.9.9"}}, "1.15.0", nullptr},
      {json::object(), nullptr, "missing field `version`"},
      {{{"version", nullptr}}, nullptr, "missing field `version`"},
      {{{"version", 1}}, nullptr, "invalid type for field `version`: expected a string"},
      {{{"version", "1.14"}}, nullptr, "invalid version 1.14"},
      {{{"version", "V1.14.5"}}, nullptr, "invalid version V1.14.5"},
  };
  for (const Case& c : cases) {
    // Each row gets a complete package, so the version is the only thing left that can fail.
    json manifest = c.fields;
    manifest["url"] = "https://dl.example/p.tar.gz";
    manifest["signature"] = "c2ln";
    const auto release = read_release(manifest);
    if (c.version != nullptr) {
      // The streamed text is evaluated only when the assertion fails, so error() is not asked of a
      // release that read well.
      ASSERT_THAT(release, IsOk()) << manifest << ": " << release.error();
      EXPECT_EQ(release->version.to_string(), c.version) << manifest;
    } else {
      ASSERT_FALSE(release.ok()) << manifest;
      EXPECT_EQ(release.error(), c.error) << manifest;
    }
  }
}

TEST(ReadRelease, NotesAndPublicationDateAreOptionalButADateMustParse) {
  const json base = {{"version", "1.14.6"}, {"url", "https://dl.example/p.tar.gz"}, {"signature", "c2ln"}};

  auto full = base;
  full["notes"] = "Faster search";
  full["pub_date"] = "2025-03-01T10:00:00.5+01:00";
  // A field the reader does not know is no error, and it survives in raw, which must equal the
  // whole input.
  full["extra"] = {{"ignored", true}};
  const auto release = read_release(full);
  ASSERT_THAT(release, IsOk());
  EXPECT_EQ(release->notes, "Faster search");
  ASSERT_TRUE(release->pub_date.has_value());
  // The date keeps its own offset and fraction: it comes back as 10:00:00.5+01:00, not as
  // 09:00:00.5Z.
  EXPECT_EQ(format_rfc3339(*release->pub_date), "2025-03-01T10:00:00.5+01:00");
  EXPECT_EQ(release->raw, full);

  auto bare = base;
  // An explicit null means the same as leaving the field out.
  bare["notes"] = nullptr;
  bare["pub_date"] = nullptr;
  const auto without = read_release(bare);
  ASSERT_THAT(without, IsOk());
  EXPECT_FALSE(without->notes.has_value());
  EXPECT_FALSE(without->pub_date.has_value());

  // A date that is present but unusable fails the whole release instead of being dropped. The rows
  // are a date without a time, prose, and a day that February never has.
  for (const char* bad : {"2025-03-01", "March 1st", "2025-02-30T10:00:00Z"}) {
    auto dated = base;
    dated["pub_date"] = bad;
    const auto unusable = read_release(dated);
    ASSERT_FALSE(unusable.ok()) << bad;
    EXPECT_EQ(unusable.error(), "invalid RFC 3339 date-time: " + std::string(bad));
  }
  auto numeric = base;
  numeric["notes"] = 7;
  EXPECT_EQ(read_release(numeric).error(), "invalid type for field `notes`: expected a string");
}

TEST(ReadRelease, TopLevelPackageIsRequiredOnlyWithoutPlatforms) {
  struct Case {
    json manifest;
    const char* error;  // nullptr: reads
  };
  // A null platforms counts as absent, so the top-level url and signature are needed again. An
  // empty object counts as present: the release reads, and the lack of a package shows only in
  // release_package. Map entries are checked while reading, so one without a signature fails here,
  // before a platform is chosen.
  const Case cases[] = {
      {{{"version", "1.0.0"}, {"url", "https://dl.example/p.tar.gz"}, {"signature", "c2ln"}}, nullptr},
      {{{"version", "1.0.0"}, {"signature", "c2ln"}}, "the `url` field was not set on the updater response"},
      {{{"version", "1.0.0"}, {"url", "https://dl.example/p.tar.gz"}},
       "the `signature` field was not set on the updater response"},
      {{{"version", "1.0.0"}, {"platforms", nullptr}, {"url", "https://dl.example/p.tar.gz"}},
       "the `signature` field was not set on the updater response"},
      // With a platforms map the top-level pair is not looked at, not even when it is malformed.
      {{{"version", "1.0.0"},
        {"platforms", {{"darwin-x86_64", package("https://dl.example/m.tar.gz")}}},
        {"url", 5}},
       nullptr},
      {{{"version", "1.0.0"}, {"platforms", json::object()}}, nullptr},
      {{{"version", "1.0.0"}, {"platforms", {{"darwin-x86_64", {{"url", "https://dl.example/m.tar.gz"}}}}}},
       "missing field `signature`"},
      {{{"version", "1.0.0"}, {"platforms", json::array()}},
       "invalid type for field `platforms`: expected an object"},
  };
  for (const Case& c : cases) {
    const auto release = read_release(c.manifest);
    if (c.error == nullptr) {
      EXPECT_THAT(release, IsOk()) << c.manifest << ": " << release.error();
    } else {
      ASSERT_FALSE(release.ok()) << c.manifest;
      EXPECT_EQ(release.error(), c.error) << c.manifest;
    }
  }
  // A package address must be an absolute URL, in either form and for any platform.
  EXPECT_FALSE(
      read_release({{"version", "1.0.0"}, {"platforms", {{"linux-x86_64", package("relative/p")}}}}).ok());
  EXPECT_FALSE(read_release({{"version", "1.0.0"}, {"url", "relative/p"}, {"signature", "c2ln"}}).ok());
}

TEST(ReleasePackage, TriesTheBundleKeyThenThePlainKey) {
  struct Case {
    json platforms;
    const char* url;  // nullptr: not found
  };
  // With both keys present the bundle key wins, and either one alone is enough. In the row with
  // two foreign entries, one shares only the architecture with the target and the other only the
  // system; neither will do.
  const Case cases[] = {
      {{{"darwin-x86_64-app", package("https://dl.example/app.tar.gz")},
        {"darwin-x86_64", package("https://dl.example/plain.tar.gz")}},
       "https://dl.example/app.tar.gz"},
      {{{"darwin-x86_64", package("https://dl.example/plain.tar.gz")}}, "https://dl.example/plain.tar.gz"},
      {{{"darwin-x86_64-app", package("https://dl.example/app.tar.gz")}}, "https://dl.example/app.tar.gz"},
      {{{"linux-x86_64", package("https://dl.example/linux.tar.gz")},
        {"darwin-aarch64", package("https://dl.example/arm.tar.gz")}},
       nullptr},
      {json::object(), nullptr},
  };
  for (const Case& c : cases) {
    // An empty platforms object must still read, since the not-found error belongs to the lookup
    // below.
    const auto release = read_release({{"version", "1.0.0"}, {"platforms", c.platforms}});
    ASSERT_THAT(release, IsOk());
    const auto found = release_package(*release, kMac);
    if (c.url != nullptr) {
      ASSERT_THAT(found, IsOk()) << c.platforms << ": " << found.error();
      EXPECT_EQ(found->url.href(), c.url);
    } else {
      ASSERT_FALSE(found.ok()) << c.platforms;
      EXPECT_EQ(
          found.error(),
          "None of the fallback platforms `[\"darwin-x86_64-app\", \"darwin-x86_64\"]` were found in the "
          "response `platforms` object");
    }
  }
  // A manifest without platforms names no target, so its one package is the answer for kMac too.
  const auto top_level =
      read_release({{"version", "1.0.0"}, {"url", "https://dl.example/any.tar.gz"}, {"signature", "c2ln"}});
  ASSERT_THAT(top_level, IsOk());
  EXPECT_EQ(release_package(*top_level, kMac)->url.href(), "https://dl.example/any.tar.gz");
  EXPECT_EQ(release_package(*top_level, kMac)->signature, "c2ln");
}

TEST(ReleasePackage, ThisBuildGoesByLinuxNames) {
  // The architecture is taken from the target itself, so the test is not tied to one kind of Linux
  // machine. The keys must come with the bundle form first, the order in which the lookup prefers
  // them.
  const UpdateTarget target = this_build_target();
  EXPECT_EQ(target.os, "linux");
  EXPECT_EQ(target.bundle_type, "app");
  EXPECT_EQ(platform_keys(target),
            (std::vector<std::string>{"linux-" + target.arch + "-app", "linux-" + target.arch}));
}

TEST(ReadUpdaterSettings, EndpointsMustBeHttpsUrls) {
  // Endpoints may hold placeholders. Parsing percent-encodes the braces in the path, so {{target}}
  // is accepted here and shows in href as %7B%7Btarget%7D%7D.
  const auto good = read_updater_settings(
      {{"endpoints", {"https://dl.example/desktop/updater.json", "https://b.example/{{target}}"}},
       {"pubkey", "a2V5"}});
  ASSERT_THAT(good, IsOk());
  ASSERT_EQ(good->endpoints.size(), 2u);
  EXPECT_EQ(good->endpoints[1].href(), "https://b.example/%7B%7Btarget%7D%7D");
  EXPECT_EQ(good->pubkey, "a2V5");

  struct Case {
    json section;
    // nullptr: must be refused, with whatever text
    const char* error;
  };
  const Case cases[] = {
      {{{"endpoints", {"http://dl.example/updater.json"}}, {"pubkey", "a2V5"}},
       "The configured updater endpoint must use a secure protocol like `https`."},
      {{{"endpoints", {"https://ok.example/u.json", "ftp://dl.example/u.json"}}, {"pubkey", "a2V5"}},
       "The configured updater endpoint must use a secure protocol like `https`."},
      {{{"endpoints", {"https://"}}, {"pubkey", "a2V5"}}, nullptr},
      {{{"endpoints", {"https://dl.example/u.json"}}}, "the updater settings have no `pubkey` text"},
      {{{"endpoints", "https://dl.example/u.json"}, {"pubkey", "a2V5"}},
       "the updater settings' `endpoints` is not a list"},
      {nullptr, "the updater settings are not an object"},
  };
  for (const Case& c : cases) {
    const auto settings = read_updater_settings(c.section);
    ASSERT_FALSE(settings.ok()) << c.section;
    if (c.error != nullptr) {
      EXPECT_EQ(settings.error(), c.error) << c.section;
    }
  }
  // No endpoints is a valid setting; the check refuses it.
  EXPECT_THAT(read_updater_settings({{"pubkey", "a2V5"}}), IsOk());
}

}  // namespace
}  // namespace velkora::updater
