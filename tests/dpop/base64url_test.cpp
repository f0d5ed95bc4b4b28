/*
 * Checks Base64url without padding in both directions, and that decoding accepts only the one
 * exact spelling of a value.
 */
#include "dpop/base64url.hpp"

#include <gtest/gtest.h>

namespace velkora::dpop {
namespace {

TEST(DpopBase64url, EncodesRfc4648Vectors) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [text, encoded] : cases) {
    EXPECT_EQ(base64url_encode(text), encoded) << text;
    const auto decoded = base64url_decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), text);
  }
}

TEST(DpopBase64url, UsesTheUrlSafeAlphabet) {
  // The 24 bits split into the values 62, 63, 62, 63, the two places where this alphabet differs
  // from plain Base64.
  const std::uint8_t bytes[] = {0xfb, 0xff, 0xbf};
  EXPECT_EQ(base64url_encode(bytes), "-_-_");
  EXPECT_EQ(base64url_decode("-_-_"), std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
}

TEST(DpopBase64url, DecodingIsStrict) {
  // "Zh" and "Zm9" are refused for the unused bits of their last character, which must be zero:
  // "Zg" is the valid spelling of "f". A lone "Z" carries only six bits, less than a byte.
  for (const std::string_view text : {"Zg==", "Zm8=", "Zm 9v", "Zm9v\n", "+/+/", "Zh", "Zm9", "Z", "Zm9v!"}) {
    EXPECT_FALSE(base64url_decode(text)) << text;
  }
  // Bytes with the high bit set are refused, not read as the letter or sign of their low seven bits.
  for (int byte = 0x80; byte <= 0xff; ++byte) {
    // For example, 0xf6 has the low seven bits of "v", and "Zm9v" would be valid.
    const std::string text = std::string("Zm9") + static_cast<char>(byte);
    EXPECT_FALSE(base64url_decode(text)) << byte;
  }
}

}  // namespace
}  // namespace velkora::dpop
