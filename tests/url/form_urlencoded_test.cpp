/*
 * Pins the form codec in both directions: one test fixes what parsing yields, the other serializes
 * a field list and parses the text back.
 */
#include "url/form_urlencoded.hpp"

#include <gtest/gtest.h>

namespace velkora::url {
namespace {

TEST(FormUrlencoded, ParsesPairsInOrder) {
  // The empty piece in && yields no field, second=2 splits at the first '=' only, and %FF becomes
  // U+FFFD.
  const FormFields expected = {
      {"code", "a+b"}, {"state", "x y"},     {"flag", ""},
      {"", "v"},       {"code", "second=2"}, {"bad", "\xEF\xBF\xBD"},
  };
  EXPECT_EQ(parse_form_urlencoded("code=a%2Bb&state=x+y&&flag&=v&code=second=2&bad=%FF"), expected);
  EXPECT_TRUE(parse_form_urlencoded("").empty());
}

TEST(FormUrlencoded, SerializesWithPlusForSpace) {
  const FormFields fields = {{"redirect_uri", "http://127.0.0.1:5000/cb"}, {"scope", "openid profile"}};
  const std::string text = serialize_form_urlencoded(fields);
  EXPECT_EQ(text, "redirect_uri=http%3A%2F%2F127.0.0.1%3A5000%2Fcb&scope=openid+profile");
  EXPECT_EQ(parse_form_urlencoded(text), fields);
}

}  // namespace
}  // namespace velkora::url
