/*
 * Runs percent_decode_lossy over a table of inputs and compares each result with the exact
 * expected text, covering valid escapes, malformed escapes and bytes that are not UTF-8.
 */
#include "platform/assets/request_path.hpp"

#include <gtest/gtest.h>

namespace velkora::platform {
namespace {

struct DecodeCase {
  std::string_view input;
  std::string_view decoded;
};

// Replacement expectations agree with Python's bytes.decode("utf-8", "replace") and the WHATWG TextDecoder.
TEST(PercentDecodeLossy, DecodesEscapesAndReplacesBytesThatAreNotUtf8) {
  // Decoding is a single pass, so "%2541" gives "%41" and not "A". An incomplete escape stays as
  // written. The cut-off sequence "%E2%82" becomes one replacement character, but "%C0%AF" becomes
  // two, because C0 cannot start a sequence.
  const DecodeCase cases[] = {
      {"/doc/create", "/doc/create"},
      {"/a%20b", "/a b"},
      {"/caf%C3%A9", "/caf\u00e9"},
      {"/caf%c3%a9", "/caf\u00e9"},
      {"%2F", "/"},
      {"%2541", "%41"},
      {"%zz", "%zz"},
      {"%", "%"},
      {"%4", "%4"},
      {"100%", "100%"},
      {"%4g%", "%4g%"},
      {"%%41", "%A"},
      {"%FF", "\uFFFD"},
      {"/%C3", "/\uFFFD"},
      {"%C3(", "\uFFFD("},
      {"%C0%AF", "\uFFFD\uFFFD"},
      {"%E2%82", "\uFFFD"},
      {"%ED%A0%80", "\uFFFD\uFFFD\uFFFD"},
      {"%F4%90%80%80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"%F0%9F%98", "\uFFFD"},
      {"%F0%9F%98%80", "\U0001F600"},
      {"\xF0\x9F\x98", "\uFFFD"},
      // The Unicode standard's own example of replacing maximal subparts (table 3-8).
      {"%61%F1%80%80%E1%80%C2%62%80%63%80%BF%64", "a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(percent_decode_lossy(c.input), c.decoded) << c.input;
}

}  // namespace
}  // namespace velkora::platform
