/*
 * Checks the vault's LZ4 block codec against liblz4 and against blocks written by hand. One shared
 * set of inputs goes through both directions: liblz4 compresses and our decoder reads, then our
 * compressor writes and liblz4 reads. Neither direction relies on our two halves agreeing with
 * each other. The hand-written blocks then cover what a compressor would not produce: a block
 * ending in a match, and truncated or inconsistent ones with the exact error expected.
 */
#include "vault/lz4_block.hpp"

#include <gtest/gtest.h>
#include <lz4.h>
#include <lz4hc.h>

#include <random>
#include <string>

#include "support/result_matchers.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault::lz4_block {
namespace {

using testing::from_hex;

// Level 0 selects the fast compressor and other levels the HC one. The buffer has the worst-case
// size and is cut to the bytes written.
std::vector<std::uint8_t> liblz4_compress(const std::vector<std::uint8_t>& input, int level) {
  std::vector<char> out(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(input.size()))));
  const char* source = input.empty() ? "" : reinterpret_cast<const char*>(input.data());  // HC needs non-null
  const int size = level == 0 ? LZ4_compress_default(source, out.data(), static_cast<int>(input.size()),
                                                     static_cast<int>(out.size()))
                              : LZ4_compress_HC(source, out.data(), static_cast<int>(input.size()),
                                                static_cast<int>(out.size()), level);
  return {out.begin(), out.begin() + size};
}

// One generator with a fixed seed feeds both the noise and the text, so the inputs repeat from run
// to run, but drawing more numbers for the noise would also change the text.
std::vector<std::vector<std::uint8_t>> varied_inputs() {
  std::mt19937 random(7);
  std::vector<std::vector<std::uint8_t>> inputs;
  inputs.emplace_back();                           // empty
  inputs.push_back({'x'});                         // one literal
  inputs.emplace_back(100000, std::uint8_t{'a'});  // one long run: overlapping matches, long lengths
  std::vector<std::uint8_t> noise(70000);          // incompressible: long literal runs
  for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
  inputs.push_back(noise);
  std::vector<std::uint8_t> text;  // repeated phrases at many distances
  const std::vector<std::string> words{"refresh-token", "dpop-private-key", "velkora", "auth", "0", "\n"};
  for (int i = 0; i < 20000; ++i) {
    const std::string& word = words[random() % words.size()];
    text.insert(text.end(), word.begin(), word.end());
  }
  inputs.push_back(text);
  std::vector<std::uint8_t> far(200000);  // matches at offsets near the 64 KiB limit
  // The pattern restarts every 65521 bytes, just under the largest offset of 65535. Within a
  // stretch it repeats every 251 bytes, and the restart breaks that rhythm: byte 65520 is 9 and
  // byte 65521 is 0 instead of 10.
  for (std::size_t i = 0; i < far.size(); ++i) far[i] = static_cast<std::uint8_t>(i % 65521 % 251);
  inputs.push_back(far);
  // A length field of 15 spills into extra bytes: 15 literals need one extra byte of 0, and 270
  // need 255 and then 0. Match lengths count from 4, so 19 is the first to spill.
  for (std::size_t size :
       {3, 4, 5, 12, 13, 15, 16, 19, 270, 271}) {  // around the token and length-byte limits
    std::vector<std::uint8_t> small(size);
    for (std::size_t i = 0; i < size; ++i) small[i] = static_cast<std::uint8_t>(i % 3);
    inputs.push_back(small);
  }
  return inputs;
}

TEST(Lz4Block, DecodesWhatLiblz4Compresses) {
  for (const auto& input : varied_inputs()) {
    // 0 is the fast compressor; 4 and 12 are HC levels, 12 being the highest. They choose
    // different matches for the same input.
    for (const int level : {0, 4, 12}) {
      const Result<base::SecretBytes> decoded = decompress(liblz4_compress(input, level));
      ASSERT_THAT(decoded, IsOk()) << decoded.error() << " size " << input.size() << " level " << level;
      EXPECT_EQ(testing::vector_of(*decoded), input) << "size " << input.size() << " level " << level;
    }
  }
}

TEST(Lz4Block, CompressesIntoABlockLiblz4Decodes) {
  for (const auto& input : varied_inputs()) {
    const Result<base::SecretBytes> block = compress(input);
    ASSERT_THAT(block, IsOk());
    // The spare byte gives the empty input a real buffer and lets a block that decodes one byte
    // too long show up as a wrong size.
    std::vector<char> out(input.size() + 1);
    const int size = LZ4_decompress_safe(reinterpret_cast<const char*>(block->data()), out.data(),
                                         static_cast<int>(block->size()), static_cast<int>(out.size()));
    ASSERT_EQ(size, static_cast<int>(input.size()));
    EXPECT_TRUE(std::equal(input.begin(), input.end(), reinterpret_cast<const std::uint8_t*>(out.data())));
  }
}

TEST(Lz4Block, AcceptsABlockThatEndsAfterAMatch) {
  // "abcd" then a 4-byte match at offset 4; the input is used up, so decoding stops there.
  const Result<base::SecretBytes> decoded = decompress(from_hex("40616263640400"));
  ASSERT_THAT(decoded, IsOk());
  EXPECT_EQ(std::string(decoded->begin(), decoded->end()), "abcdabcd");
}

TEST(Lz4Block, RefusesMalformedBlocks) {
  struct Case {
    const char* name;
    const char* hex;
    std::string_view error;
  };
  // In the token the high digit counts literals and the low one is the match length less 4. So
  // 3061 promises three literals and brings one, 1f610100ff ends where the 0xff asks for another
  // length byte, and 1061020010 reaches back 2 bytes when only one has been written.
  const Case cases[] = {
      {"literals past the end", "3061", kUnexpectedEnd},
      {"missing literal length byte", "f0", kUnexpectedEnd},
      {"literal length bytes run out", "f0ff", kUnexpectedEnd},
      {"offset cut to one byte", "106104", kUnexpectedEnd},
      {"missing match length byte", "1f610100", kUnexpectedEnd},
      {"match length bytes run out", "1f610100ff", kUnexpectedEnd},
      {"offset zero", "1061000010", kInvalidDuplicate},
      {"offset before the output", "1061020010", kInvalidDuplicate},
      {"match with no output yet", "00010010", kInvalidDuplicate},
  };
  for (const Case& c : cases) {
    const Result<base::SecretBytes> decoded = decompress(from_hex(c.hex));
    ASSERT_FALSE(decoded.ok()) << c.name;
    EXPECT_EQ(decoded.error(), c.error) << c.name;
  }
}

}  // namespace
}  // namespace velkora::vault::lz4_block
