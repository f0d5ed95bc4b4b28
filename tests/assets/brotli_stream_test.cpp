/*
 * Compresses known bytes with the Brotli encoder and checks that decompress_brotli restores them,
 * or refuses a stream that is damaged or incomplete. The second argument of decompress_brotli is
 * treated as a first capacity and not as a promise about the size. The last test exercises
 * AssetBytes, the buffer type, on its own: growth, shrinking and giving up ownership.
 */
#include "platform/assets/brotli_stream.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace velkora::platform {
namespace {

// size goes in as the room available and comes back as the bytes written, so the worst-case buffer
// is cut to it.
std::vector<std::uint8_t> brotli(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()));
  std::size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(), bytes.data(),
                                    &size, out.data()));
  out.resize(size);
  return out;
}

// A fixed seed repeats the same bytes in each run, and random data hardly compresses, so the
// stream is about as long as its input.
std::vector<std::uint8_t> random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 engine(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(engine());
  return bytes;
}

// The literal has 21 characters, so i % 21 stays within 0 to 20 and its terminating zero is never
// copied.
std::vector<std::uint8_t> repetitive_bytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>("tamagui {color:#fff}\n"[i % 21]);
  return bytes;
}

// Sizes around the 4,096-byte block, output far larger than the input, input spanning many blocks; first
// capacities exact, too small (growth) and too large.
TEST(DecompressBrotli, RestoresEveryByteWhateverTheSizes) {
  const std::vector<std::vector<std::uint8_t>> originals = {
      {},
      {'x'},
      random_bytes(4095, 1),
      random_bytes(4096, 2),
      random_bytes(4097, 3),
      random_bytes(100'000, 4),
      repetitive_bytes(3'000'000),
  };
  for (const auto& original : originals) {
    const auto compressed = brotli(original);
    // For 100,000 bytes the last two capacities are 33,333, which forces growth, and 200,000,
    // which leaves room to spare.
    for (const std::size_t expected :
         {original.size(), std::size_t{0}, compressed.size(), original.size() / 3, 2 * original.size()}) {
      const auto restored = decompress_brotli(compressed, expected);
      ASSERT_TRUE(restored.has_value()) << original.size() << " expecting " << expected;
      EXPECT_EQ(std::vector<std::uint8_t>(restored->begin(), restored->end()), original) << original.size();
      EXPECT_GE(restored->capacity(), expected);
    }
  }
}

// The capacity passed equals the size of the original, so a refusal comes from the stream and not
// from a poor guess. The last case lacks a single byte: output decoded up to there must not pass
// for a result.
TEST(DecompressBrotli, RefusesBytesThatAreNotACompleteStream) {
  const auto stream = brotli(random_bytes(20'000, 5));
  const std::vector<std::vector<std::uint8_t>> broken = {
      {},
      std::vector<std::uint8_t>(64, 0xFF),
      std::vector<std::uint8_t>(stream.begin(),
                                stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2)),
      std::vector<std::uint8_t>(stream.begin(), stream.end() - 1),
  };
  for (const auto& bytes : broken) EXPECT_FALSE(decompress_brotli(bytes, 20'000).has_value()) << bytes.size();
}

}  // namespace
}  // namespace velkora::platform

namespace velkora::platform {
namespace {

TEST(AssetBytes, KeepsWrittenBytesAcrossGrowthAndHandsTheBlockOver) {
  AssetBytes bytes(3);
  // Starting from a capacity of 3, this has to grow on the way to 100. The returned pointer is
  // written at once, since a later extend may move the block.
  for (std::uint8_t i = 0; i < 100; ++i) *bytes.extend(1) = i;
  bytes.drop_back(50);
  ASSERT_EQ(bytes.size(), 50U);
  for (std::uint8_t i = 0; i < 50; ++i) EXPECT_EQ(bytes.data()[i], i);
  // From here the caller owns the block and frees it with std::free; the emptied object no longer
  // refers to it.
  std::uint8_t* block = bytes.release();
  EXPECT_EQ(block[49], 49);
  EXPECT_EQ(bytes.size(), 0U);
  EXPECT_EQ(bytes.data(), nullptr);
  std::free(block);
}

}  // namespace
}  // namespace velkora::platform
