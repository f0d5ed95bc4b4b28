/*
 * Adds the fixed header to an age file, and checks and strips it again when a snapshot is read.
 */
#include "vault/envelope.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace velkora::vault::envelope {
namespace {

constexpr std::array<std::uint8_t, 5> kMagic{'P', 'A', 'R', 'T', 'I'};

}  // namespace

std::vector<std::uint8_t> wrap(std::span<const std::uint8_t> age_file) {
  std::vector<std::uint8_t> out(kSize + age_file.size());
  std::copy(kMagic.begin(), kMagic.end(), out.begin());
  // Low byte first, so version 3 is stored as 03 00.
  out[5] = static_cast<std::uint8_t>(kVersion & 0xff);
  out[6] = static_cast<std::uint8_t>(kVersion >> 8);
  std::copy(age_file.begin(), age_file.end(), out.begin() + kSize);
  return out;
}

Result<std::span<const std::uint8_t>> unwrap(std::span<const std::uint8_t> snapshot) {
  // This check comes first because the magic and version reads below index the first seven bytes
  // without further tests.
  if (snapshot.size() < kMinimumFileSize) {
    return make_error("snapshot is too short (" + std::to_string(snapshot.size()) + " bytes)");
  }
  if (!std::equal(kMagic.begin(), kMagic.end(), snapshot.begin()))
    return make_error("not a vault snapshot (bad magic)");
  const unsigned version = snapshot[5] | (unsigned{snapshot[6]} << 8);
  if (version != kVersion) return make_error("unsupported snapshot version " + std::to_string(version));
  // The result is a view into `snapshot`, not a copy, so the caller's buffer must outlive it.
  return snapshot.subspan(kSize);
}

}  // namespace velkora::vault::envelope
