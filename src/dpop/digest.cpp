#include "dpop/digest.hpp"

#include <botan/hash.h>

namespace velkora::dpop {

std::array<std::uint8_t, 32> sha256(std::string_view text) {
  // One hash object per thread: creating it costs about as much as hashing a whole proof.
  thread_local const std::unique_ptr<Botan::HashFunction> hash =
      Botan::HashFunction::create_or_throw("SHA-256");
  hash->update(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  std::array<std::uint8_t, 32> digest{};
  hash->final(digest.data());
  return digest;
}

}  // namespace velkora::dpop
