/*
 * Decompresses a Brotli stream held in memory by feeding the decoder one block at a time and
 * letting it write straight into the output buffer. Each pass reserves output space, runs the
 * decoder and gives back what it left unwritten.
 */
#include "platform/assets/brotli_stream.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace velkora::platform {
namespace {

constexpr std::size_t kBlockSize = 4096;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<AssetBytes> decompress_brotli(std::span<const std::uint8_t> compressed,
                                            std::size_t expected_size) {
  const std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;
  AssetBytes out(expected_size);
  std::size_t fed = 0;
  const std::uint8_t* next_in = compressed.data();
  std::size_t available_in = 0;
  for (;;) {
    // Refills only once the decoder has consumed the last block; until then `next_in` and
    // `available_in` carry the rest over to the next pass.
    if (available_in == 0 && fed < compressed.size()) {
      next_in = compressed.data() + fed;
      available_in = std::min(kBlockSize, compressed.size() - fed);
      fed += available_in;
    }
    // Blocks end at the first capacity, so an exact expectation never grows the buffer.
    const std::size_t spare = out.capacity() - out.size();
    // With an expected size of 10000 the blocks are 4096, 4096 and 1808 bytes; output beyond that
    // gets full blocks again.
    std::size_t available_out = spare > 0 ? std::min(kBlockSize, spare) : kBlockSize;
    std::uint8_t* next_out = out.extend(available_out);
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in,
                                                                     &available_out, &next_out, nullptr);
    out.drop_back(available_out);
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        // The input ended before the stream did; without this test the loop would never end.
        if (available_in == 0 && fed == compressed.size()) return std::nullopt;
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        break;
      case BROTLI_DECODER_RESULT_ERROR:
        return std::nullopt;
    }
  }
}

}  // namespace velkora::platform
