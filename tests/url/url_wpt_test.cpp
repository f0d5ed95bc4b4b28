// The web-platform-tests URL cases, run against our parser.
//
// Cases that need IDNA are skipped by rule, never by index: an expected success that our parser refuses as
// an international domain (checked to happen only for inputs carrying non-ASCII text), and an expected
// failure that parses while the input has an "xn--" label (Punycode is not validated). Expected failures
// that we refuse as international count as passed: the outcome is the standard's.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result_matchers.hpp"
#include "url/form_urlencoded.hpp"
#include "url/url.hpp"

namespace velkora::url {
namespace {

constexpr const char* kIdnaRefusal = "international domain names are not supported";

nlohmann::json load(const std::string& name) {
  const std::string path = std::string(VELKORA_TEST_DATA_DIR) + "/url/" + name;
  std::ifstream file(path);
  if (!file) ADD_FAILURE() << "cannot read " << path;
  return file ? nlohmann::json::parse(file) : nlohmann::json::array();
}

bool contains_ignoring_case(std::string text, const std::string& lower_needle) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text.find(lower_needle) != std::string::npos;
}

// Non-ASCII bytes, or a percent escape of one, somewhere in the text.
bool has_non_ascii_candidate(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) return true;
    if (text[i] == '%' && i + 1 < text.size() &&
        std::string_view("89abcdefABCDEF").find(text[i + 1]) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

std::string port_text(const Url& url) { return url.port() ? std::to_string(*url.port()) : std::string(); }

Result<Url> parse_case(const std::string& input, const std::optional<std::string>& base) {
  if (!base) return parse(input);
  const auto base_url = parse(*base);
  if (!base_url) return base_url.failure("base does not parse: ");
  return parse(input, *base_url);
}

std::string describe(const nlohmann::json& test) {
  std::string text = "<" + test["input"].get<std::string>() + ">";
  if (test["base"].is_string()) text += " against <" + test["base"].get<std::string>() + ">";
  return text;
}

struct Tally {
  int passed = 0;
  int skipped = 0;
  int failed = 0;
};

void check_parts(const nlohmann::json& test, const Url& url, Tally& tally) {
  const std::vector<std::pair<const char*, std::string>> parts = {
      {"href", url.href()},         {"protocol", url.protocol()}, {"username", url.username()},
      {"password", url.password()}, {"host", url.host()},         {"hostname", url.hostname()},
      {"port", port_text(url)},     {"pathname", url.pathname()}, {"search", url.search()},
      {"hash", url.hash()},
  };
  bool ok = true;
  for (const auto& [key, actual] : parts) {
    const std::string expected = test[key].get<std::string>();
    if (actual != expected) {
      ADD_FAILURE() << describe(test) << ": " << key << " is <" << actual << ">, expected <" << expected
                    << ">";
      ok = false;
    }
  }
  if (test.contains("origin") && url.origin() != test["origin"].get<std::string>()) {
    ADD_FAILURE() << describe(test) << ": origin is <" << url.origin() << ">, expected <" << test["origin"]
                  << ">";
    ok = false;
  }
  if (test.contains("searchParams")) {
    const std::string params = serialize_form_urlencoded(parse_form_urlencoded(url.query().value_or("")));
    if (params != test["searchParams"].get<std::string>()) {
      ADD_FAILURE() << describe(test) << ": searchParams is <" << params << ">";
      ok = false;
    }
  }
  ++(ok ? tally.passed : tally.failed);
}

TEST(UrlTestData, EveryCaseMatchesOrNeedsIdna) {
  Tally tally;
  for (const nlohmann::json& test : load("urltestdata.json")) {
    if (!test.is_object()) continue;
    const std::string input = test["input"];
    const std::optional<std::string> base =
        test["base"].is_string() ? std::optional<std::string>(test["base"].get<std::string>()) : std::nullopt;
    const Result<Url> url = parse_case(input, base);
    const bool refused_international = !url && url.error() == kIdnaRefusal;
    if (refused_international) {
      EXPECT_TRUE(has_non_ascii_candidate(input))
          << describe(test) << " refused as international without cause";
    }
    if (test.value("failure", false)) {
      if (url && contains_ignoring_case(input, "xn--")) {
        ++tally.skipped;
      } else if (url) {
        ADD_FAILURE() << describe(test) << " should fail, parsed as <" << url->href() << ">";
        ++tally.failed;
      } else {
        ++tally.passed;
      }
      continue;
    }
    if (refused_international) {
      ++tally.skipped;
      continue;
    }
    if (!url) {
      ADD_FAILURE() << describe(test) << " failed: " << url.error();
      ++tally.failed;
      continue;
    }
    check_parts(test, *url, tally);
  }
  std::cout << "urltestdata.json: " << tally.passed << " passed, " << tally.skipped
            << " skipped (need IDNA), " << tally.failed << " failed\n";
  EXPECT_GT(tally.passed, 800);
}

// A case marked relativeTo fails without a base but parses against some base with a hierarchical path
// (one of the same scheme, for inputs like "https:@/x"), and for "any-base" also against an opaque path.
TEST(UrlTestData, RelativeOnlyInputsParseAgainstABase) {
  std::vector<Url> hierarchical;
  for (const char* text : {"http://example.org/foo/bar", "https://example.org/foo/bar", "file:///foo/bar"}) {
    hierarchical.push_back(*parse(text));
  }
  const Url opaque = *parse("sc:opaque");
  int count = 0;
  for (const nlohmann::json& test : load("urltestdata.json")) {
    if (!test.is_object() || !test.contains("relativeTo")) continue;
    const std::string input = test["input"];
    EXPECT_FALSE(parse(input).ok()) << input;
    const bool parses = std::any_of(hierarchical.begin(), hierarchical.end(),
                                    [&](const Url& base) { return parse(input, base).ok(); });
    EXPECT_TRUE(parses) << input;
    if (test["relativeTo"] == "any-base") {
      EXPECT_THAT(parse(input, opaque), IsOk()) << input;
    }
    ++count;
  }
  EXPECT_GT(count, 0);
}

// Only the UTF-8 column applies: URLs are always encoded as UTF-8 here.
TEST(PercentEncodingData, QueryAndFragmentUseUtf8) {
  int count = 0;
  for (const nlohmann::json& test : load("percent-encoding.json")) {
    if (!test.is_object()) continue;
    const std::string input = test["input"];
    const std::string expected = test["output"]["utf-8"];
    const auto url = parse("https://doesnotmatter.invalid/?" + input + "#" + input);
    ASSERT_THAT(url, IsOk()) << input;
    EXPECT_EQ(url->search(), "?" + expected) << input;
    EXPECT_EQ(url->hash(), "#" + expected) << input;
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace velkora::url
