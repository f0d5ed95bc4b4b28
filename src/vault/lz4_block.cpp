#include "vault/lz4_block.hpp"

#include <lz4.h>

#include <string>

namespace velkora::vault::lz4_block {
namespace {

constexpr std::size_t kMinMatch = 4;

// A length nibble of 15 continues in extension bytes, each added, until one below 255.
bool read_length(std::span<const std::uint8_t> block, std::size_t& pos, std::size_t& length) {
  if (length != 15) return true;
  std::uint8_t byte = 0;
  do {
    if (pos == block.size()) return false;
    byte = block[pos++];
    length += byte;
  } while (byte == 255);
  return true;
}

}  // namespace

Result<base::SecretBytes> compress(std::span<const std::uint8_t> input) {
  if (input.size() > LZ4_MAX_INPUT_SIZE) return make_error("state too large to compress");
  const int input_size = static_cast<int>(input.size());
  base::SecretBytes block(static_cast<std::size_t>(LZ4_compressBound(input_size)));
  const int written =
      LZ4_compress_default(reinterpret_cast<const char*>(input.data()), reinterpret_cast<char*>(block.data()),
                           input_size, static_cast<int>(block.size()));
  if (written <= 0) return make_error("LZ4 compression failed");
  block.resize(static_cast<std::size_t>(written));
  return block;
}

// Our own decoder: liblz4's safe decoder needs the output size up front, and this block format does not store
// it.
Result<base::SecretBytes> decompress(std::span<const std::uint8_t> block) {
  base::SecretBytes out;
  out.reserve(block.size() * 4);
  std::size_t pos = 0;
  while (pos < block.size()) {
    const std::uint8_t token = block[pos++];

    std::size_t literals = token >> 4;
    if (!read_length(block, pos, literals) || literals > block.size() - pos) {
      return make_error(std::string(kUnexpectedEnd));
    }
    out.insert(out.end(), block.begin() + static_cast<std::ptrdiff_t>(pos),
               block.begin() + static_cast<std::ptrdiff_t>(pos + literals));
    pos += literals;
    if (pos == block.size()) break;  // the last sequence carries literals only

    if (block.size() - pos < 2) return make_error(std::string(kUnexpectedEnd));
    const std::size_t offset = block[pos] | (std::size_t{block[pos + 1]} << 8);
    pos += 2;
    std::size_t match = token & 0x0f;
    if (!read_length(block, pos, match)) return make_error(std::string(kUnexpectedEnd));
    match += kMinMatch;
    if (offset == 0 || offset > out.size()) return make_error(std::string(kInvalidDuplicate));

    // Byte by byte: a match may overlap the bytes it produces (offset < length repeats a pattern).
    const std::size_t start = out.size();
    out.resize(start + match);
    for (std::size_t i = 0; i < match; ++i) out[start + i] = out[start - offset + i];
  }
  return out;
}

}  // namespace velkora::vault::lz4_block
