/*
 * Checks URL parsing, the setters and the percent-encoding helpers against literal expected text.
 * Most parser and setter tests compare the whole href, so a change that leaks into a neighbouring
 * component shows up too. Results are asserted to be ok before they are dereferenced, which ends
 * that test at the first row that does not parse, while the EXPECT lines let the remaining rows
 * run.
 */
#include "url/url.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/result_matchers.hpp"
#include "url/percent_encoding.hpp"

namespace velkora::url {
namespace {

// One row of the table below. An origin of "null" is that literal text, expected here for file,
// mailto, sms and the custom scheme.
struct ParsedCase {
  std::string input;
  std::string href;
  std::string scheme;
  std::string origin;
};

// The URL shapes the program's own callers rely on: outside links, sign-in callbacks, API origins.
TEST(UrlParse, CallerShapes) {
  // The first row combines several normalisations: scheme and host go to lower case, 443 is
  // dropped as the default port of https, and /a/../b collapses to /b. Port 8443 is not the
  // default and stays, and a missing path becomes "/".
  const ParsedCase cases[] = {
      {"HTTPS://Example.COM:443/a/../b?x#y", "https://example.com/b?x#y", "https", "https://example.com"},
      {"mailto:Someone@Example.com?subject=Hi there", "mailto:Someone@Example.com?subject=Hi%20there",
       "mailto", "null"},
      {"sms:+15551234567?body=see https://x.example/a", "sms:+15551234567?body=see%20https://x.example/a",
       "sms", "null"},
      {"VELKORA://velkora.example/auth/done?ok=1", "velkora://velkora.example/auth/done?ok=1", "velkora",
       "null"},
      {"http://127.0.0.1:49152/callback?code=a&state=b", "http://127.0.0.1:49152/callback?code=a&state=b",
       "http", "http://127.0.0.1:49152"},
      {"https://[0:0::1]:8443", "https://[::1]:8443/", "https", "https://[::1]:8443"},
      {"https://API.example.com:443", "https://api.example.com/", "https", "https://api.example.com"},
      {"file:///home/user/report.md", "file:///home/user/report.md", "file", "null"},
      {"https://XN--Bcher-kva.Example/", "https://xn--bcher-kva.example/", "https",
       "https://xn--bcher-kva.example"},
  };
  for (const ParsedCase& c : cases) {
    const auto url = parse(c.input);
    // The streamed error() is evaluated only when the assertion fails, so it is not called on a
    // successful result.
    ASSERT_THAT(url, IsOk()) << c.input << ": " << url.error();
    EXPECT_EQ(url->href(), c.href) << c.input;
    EXPECT_EQ(url->scheme(), c.scheme) << c.input;
    EXPECT_EQ(url->origin(), c.origin) << c.input;
  }
}

TEST(UrlParse, FailuresCarryTheirReason) {
  // The numeric rows sit just past a limit: 65536 is one above the largest port, 256 one above the
  // largest IPv4 part. The escaped %C3%BC is refused for the same reason as the raw bytes, so
  // escapes in a host are decoded before the check. The raw literal is split because \xBC would
  // otherwise take the following "c" as another hex digit.
  const std::pair<std::string, std::string> cases[] = {
      {"/library", "relative URL without a base"},
      {"", "relative URL without a base"},
      {"https://", "empty host"},
      {"https://user@/x", "empty host"},
      {"http://h:65536/", "invalid port number"},
      {"http://h:8x/", "invalid port number"},
      {"http://1.2.3.256/", "invalid IPv4 address"},
      {"http://[::1/", "invalid IPv6 address"},
      {"http://exa%20mple.com/", "invalid domain character"},
      {"sc://a<b/", "invalid host character"},
      {"https://b\xC3\xBC"
       "cher.example/",
       "international domain names are not supported"},
      {"https://b%C3%BCcher.example/", "international domain names are not supported"},
  };
  for (const auto& [input, reason] : cases) {
    const auto url = parse(input);
    EXPECT_THAT(url, IsErrorWith(reason)) << input;
  }
}

TEST(UrlParse, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
  // The truncated sequence E2 82 gives one replacement and keeps the "A" after it, whereas C0 AF
  // and the encoded surrogate ED A0 80 give one per byte. The last input passes its length, 12,
  // because a plain literal would end at the embedded NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"http://h/\xFF", "http://h/%EF%BF%BD"},
      {"http://h/\xE2\x82"
       "A",
       "http://h/%EF%BF%BDA"},
      {"http://h/\xC0\xAF", "http://h/%EF%BF%BD%EF%BF%BD"},
      {"http://h/\xED\xA0\x80", "http://h/%EF%BF%BD%EF%BF%BD%EF%BF%BD"},
      {std::string("http://h/a\0b", 12), "http://h/a%00b"},
  };
  for (const auto& [input, href] : cases) {
    const auto url = parse(input);
    ASSERT_THAT(url, IsOk()) << href;
    EXPECT_EQ(url->href(), href);
  }
}

TEST(UrlSetters, EmptySearchAndHashLeaveTheTargetUri) {
  auto url = parse("https://API.example.com/v1/items?id=3#top");
  ASSERT_THAT(url, IsOk());
  url->set_search("");
  url->set_hash("");
  EXPECT_EQ(url->href(), "https://api.example.com/v1/items");
  // Setting an empty string removes the component altogether, so no bare "?" or "#" is left in the
  // href.
  EXPECT_FALSE(url->query().has_value());
  EXPECT_FALSE(url->fragment().has_value());
}

TEST(UrlSetters, PathnameReplacesThePathOnly) {
  auto url = parse("https://web.example:8443/some/./path?q#f");
  ASSERT_THAT(url, IsOk());
  url->set_pathname("/desktop/auth/../auth/complete");
  EXPECT_EQ(url->href(), "https://web.example:8443/desktop/auth/complete?q#f");
  // The missing leading slash is added, and "?" and "#" are escaped so that they cannot start a
  // query or fragment.
  url->set_pathname("a?b#c");
  EXPECT_EQ(url->pathname(), "/a%3Fb%23c");
}

TEST(UrlSetters, SearchAndHashAreEncodedAsTheirComponent) {
  auto url = parse("https://h/p");
  ASSERT_THAT(url, IsOk());
  // One leading "?" or "#" is taken as the delimiter; a later "#" in the query is data and becomes
  // %23.
  url->set_search("?a b'#c");
  url->set_hash("#x y`");
  EXPECT_EQ(url->href(), "https://h/p?a%20b%27%23c#x%20y%60");
  EXPECT_EQ(url->search(), "?a%20b%27%23c");
  EXPECT_EQ(url->hash(), "#x%20y%60");
}

TEST(UrlSetters, OpaquePathIgnoresPathname) {
  auto url = parse("mailto:a@example.com");
  ASSERT_THAT(url, IsOk());
  EXPECT_TRUE(url->has_opaque_path());
  // An opaque path has no segments to replace, so the call leaves the URL as it was.
  url->set_pathname("/other");
  EXPECT_EQ(url->href(), "mailto:a@example.com");
}

// Of printable ASCII, the form set leaves exactly letters, digits and "*-._" alone.
TEST(PercentEncode, FormSetKeepsOnlyUnreservedCharacters) {
  for (char32_t c = 0x20; c <= 0x7E; ++c) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '*' || c == '-' || c == '.' || c == '_';
    EXPECT_EQ(in_encode_set(c, EncodeSet::form_urlencoded), !kept) << static_cast<char>(c);
  }
  // The final true writes a space as "+"; "~" is escaped here, and é becomes one escape per UTF-8
  // byte.
  EXPECT_EQ(percent_encode("a b~\xC3\xA9", EncodeSet::form_urlencoded, true), "a+b%7E%C3%A9");
}

// Hex digits of either case decode, so %4a gives "J"; an escape without two hex digits stays as
// text.
TEST(PercentDecode, KeepsIncompleteEscapes) { EXPECT_EQ(percent_decode("%41%4a%zz%4%"), "AJ%zz%4%"); }

}  // namespace
}  // namespace velkora::url
