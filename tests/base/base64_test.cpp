/*
 * Checks the Base64 encoder and decoder in four variants, which differ in alphabet and in whether
 * they pad. Known texts must come out right in both directions, and malformed ones must be refused
 * with the exact fault and its offset. The decoder is strict: it takes no whitespace, no missing
 * or surplus padding and no stray bits in the last symbol.
 */
#include "base/base64.hpp"

#include <gtest/gtest.h>

#include "support/result_matchers.hpp"

namespace velkora::base {
namespace {

using V = Base64Variant;
constexpr V kVariants[] = {V::standard, V::standard_unpadded, V::url, V::url_padded};

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
  struct Vector {
    std::string_view text, padded, unpadded;
  };
  // The lengths from 0 to 6 cover each remainder modulo 3: one byte left over gives two symbols
  // and "==", two give three symbols and "=", none gives no padding.
  const Vector vectors[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foo", "Zm9v", "Zm9v"},
      {"foob", "Zm9vYg==", "Zm9vYg"},
      {"fooba", "Zm9vYmE=", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
  };
  for (const V variant : kVariants) {
    // The plain names differ here: `standard` pads, while `url` does not.
    const bool padded = variant == V::standard || variant == V::url_padded;
    for (const Vector& v : vectors) {
      const std::string_view encoded = padded ? v.padded : v.unpadded;
      EXPECT_EQ(base64_encode(v.text, variant), encoded) << v.text;
      const auto decoded = base64_decode(encoded, variant);
      ASSERT_THAT(decoded, IsOk()) << encoded << ": " << decoded.error();
      EXPECT_EQ(text_of(*decoded), v.text);
    }
  }
}

TEST(Base64, EachVariantHasItsOwnAlphabet) {
  // These 24 bits split into the values 62, 63, 62, 63, the two places where the alphabets differ,
  // so no symbol is common to both encodings.
  const std::vector<std::uint8_t> bytes{0xfb, 0xff, 0xbf};
  for (const auto& [variant, encoded, foreign] :
       {std::tuple{V::standard, "+/+/", "-_-_"}, std::tuple{V::standard_unpadded, "+/+/", "-_-_"},
        std::tuple{V::url, "-_-_", "+/+/"}, std::tuple{V::url_padded, "-_-_", "+/+/"}}) {
    EXPECT_EQ(base64_encode(bytes, variant), encoded);
    EXPECT_EQ(base64_decode(encoded, variant).value(), bytes);
    EXPECT_EQ(base64_decode(foreign, variant).error(),
              "Invalid symbol " + std::to_string(foreign[0]) + ", offset 0.");
  }
}

TEST(Base64, NamesTheFirstFaultOfANonCanonicalText) {
  struct Bad {
    V variant;
    std::string text;
    std::string fault;
  };
  // Offsets count from zero and symbols are given by byte value. In "TWF=" the F stands for
  // 000101, whose last two bits belong to no byte and must be zero; "TWE=" would pass, as E is
  // 000100. A bad symbol is named ahead of a bad length, as in "TW E=". For the unpadded variants
  // "=" is just another foreign symbol, 61, and a lone symbol is a length fault because six bits
  // can't fill a byte.
  const Bad cases[] = {
      {V::standard, "TWF=", "Invalid last symbol 70, offset 2."},
      {V::standard, "TWE", "Invalid input length."},
      {V::standard, "TWE==", "Invalid input length."},
      {V::standard, "TW E=", "Invalid symbol 32, offset 2."},
      {V::standard, "TWE=\n", "Invalid symbol 10, offset 4."},
      {V::standard, "TQ=A", "Invalid symbol 65, offset 3."},
      {V::standard, "T===", "Invalid padding"},
      {V::standard, "Zm9v====", "Invalid padding"},
      {V::standard_unpadded, "TWE=", "Invalid symbol 61, offset 3."},
      {V::standard_unpadded, "TWF", "Invalid last symbol 70, offset 2."},
      {V::standard_unpadded, "TWE=TWE", "Invalid symbol 61, offset 3."},
      {V::standard_unpadded, "T", "Invalid input length."},
      {V::url, "Zg==", "Invalid symbol 61, offset 2."},
      {V::url, "Zh", "Invalid last symbol 104, offset 1."},
      {V::url, "Zm9", "Invalid last symbol 57, offset 2."},
      {V::url, "Z", "Invalid input length."},
      {V::url, "Zm 9v", "Invalid symbol 32, offset 2."},
      {V::url, "Zm9v\n", "Invalid symbol 10, offset 4."},
      {V::url, "Zm9v!", "Invalid symbol 33, offset 4."},
      {V::url_padded, "Zg", "Invalid input length."},
      {V::url_padded, "Zm8==", "Invalid input length."},
      {V::url_padded, "Zh==", "Invalid last symbol 104, offset 1."},
      {V::url_padded, "Z===", "Invalid padding"},
  };
  for (const Bad& c : cases) {
    const auto decoded = base64_decode(c.text, c.variant);
    EXPECT_THAT(decoded, IsErrorWith(c.fault)) << c.text;
  }
}

TEST(Base64, RefusesBytesWithTheHighBitSet) {
  // libsodium alone would read them as the letter or sign of their low seven bits.
  for (const V variant : kVariants) {
    // An int is needed for the loop to end, since an 8-bit counter would wrap from 0xff to 0.
    for (int byte = 0x80; byte <= 0xff; ++byte) {
      // Four symbols are a valid length with or without padding, so the last byte is the only
      // fault. It must be reported as 128 to 255, even where char is signed.
      const std::string text = std::string("Zm9") + static_cast<char>(byte);
      const auto decoded = base64_decode(text, variant);
      EXPECT_THAT(decoded, IsErrorWith("Invalid symbol " + std::to_string(byte) + ", offset 3.")) << byte;
    }
  }
}

}  // namespace
}  // namespace velkora::base
