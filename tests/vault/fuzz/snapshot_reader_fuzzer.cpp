// libFuzzer target for the snapshot reader: nothing may crash or read out of bounds, and whatever is
// accepted must write and read back to the same state.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_key.hpp"
#include "vault/age_scrypt.hpp"
#include "vault/envelope.hpp"
#include "vault/snapshot_file.hpp"

using namespace velkora::vault;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  std::vector<std::uint8_t> file;
  if (data[0] % 2 == fuzzing::kPlaintext) {
    velkora::Result<std::vector<std::uint8_t>> age_file = age::encrypt(input, fuzzing::kKey, 0);
    if (!age_file) __builtin_trap();
    file = envelope::wrap(*age_file);
  } else {
    file.assign(input.begin(), input.end());
  }
  const velkora::Result<SnapshotState> state = decode_snapshot(file, fuzzing::kKey, fuzzing::kMaxWorkFactor);
  if (!state) return 0;
  const velkora::Result<std::vector<std::uint8_t>> again = encode_snapshot(*state, fuzzing::kKey, 0);
  if (!again) __builtin_trap();  // every parsed state can be written again
  const velkora::Result<SnapshotState> reread = decode_snapshot(*again, fuzzing::kKey);
  if (!reread || !(*reread == *state)) __builtin_trap();
  return 0;
}
