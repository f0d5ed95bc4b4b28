/*
 * Holds the UTF-8 check and the repairing function to the same verdict: valid text passes through
 * unchanged, and invalid text comes out with a replacement character.
 */
#include "base/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velkora::base {
namespace {

TEST(Utf8, ValidityAgreesWithReplacement) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL and the byte after it, which a plain literal would lose on
  // conversion.
  const std::string valid[] = {"", "plain", "a\0b"s, "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E",
                               // Noncharacters are scalar values, so they are UTF-8.
                               "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xEF\xBF\xBD"};
  const std::string invalid[] = {"\x80",
                                 "\xC0\x80" /* overlong NUL */,
                                 "\xC3",
                                 "a\xE2\x82",
                                 "\xED\xA0\x80" /* surrogate */,
                                 "\xF4\x90\x80\x80" /* above U+10FFFF */,
                                 "\xFF",
                                 "ok\xC3(\xA9"};
  for (const std::string& text : valid) {
    EXPECT_TRUE(is_utf8(text)) << text;
    EXPECT_EQ(replace_invalid_utf8(text), text);
  }
  for (const std::string& text : invalid) {
    EXPECT_FALSE(is_utf8(text)) << text;
    // EF BF BD encodes U+FFFD. None of the invalid inputs contains it, so finding it proves that a
    // replacement was made.
    EXPECT_NE(replace_invalid_utf8(text).find("\xEF\xBF\xBD"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace velkora::base
