#pragma once

#include <array>
#include <cstdint>

namespace velkora::vault::fuzzing {

// The vault key of the fuzz inputs; the seeds are written with it.
inline constexpr std::array<std::uint8_t, 32> kKey{'f', 'u', 'z', 'z', '-', 'v', 'a', 'u', 'l', 't', '-',
                                                   'k', 'e', 'y', '-', '0', '1', '2', '3', '4', '5', '6',
                                                   '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f', 'g'};
// The first input byte picks the layer: a whole snapshot file, or plaintext put behind a sound encryption
// layer so that the LZ4 decoder and the state parser behind the MAC and tags are reached as well.
inline constexpr std::uint8_t kWholeFile = 0;
inline constexpr std::uint8_t kPlaintext = 1;
// Files of the fuzzer may carry any work factor; above this one, a run would cost seconds of scrypt.
inline constexpr unsigned kMaxWorkFactor = 2;

}  // namespace velkora::vault::fuzzing
