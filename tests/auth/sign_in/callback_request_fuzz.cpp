// Feeds arbitrary bytes, in pieces whose sizes the input also chooses, to the callback request reader and
// parser.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "auth/callback_request.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the largest piece a read hands out (1 to 256 bytes).
  const std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const velkora::auth::ReadSome read =
      [&rest, piece](std::span<std::uint8_t> buffer) -> velkora::Result<std::size_t> {
    const std::size_t n = std::min({rest.size(), buffer.size(), piece});
    std::memcpy(buffer.data(), rest.data(), n);
    rest.remove_prefix(n);
    return n;
  };
  if (const auto head = velkora::auth::read_request_head(read)) {
    (void)velkora::auth::parse_callback_request(*head, "fuzz-state");
  }
  return 0;
}
