#include "auth/random_text.hpp"

#include <sodium.h>

#include <cstdlib>
#include <vector>

#include "base/base64.hpp"
#include "base/secret_memory.hpp"
#include "vault/crypto.hpp"

namespace velkora::auth {

std::string random_base64url(std::size_t byte_count) {
  // libsodium wants it before its generator is first used; without a generator there is no safe way on.
  if (!base::init_sodium()) std::abort();
  std::vector<std::uint8_t> bytes(byte_count);
  vault::crypto::random_bytes(bytes);
  std::string text = base::base64_encode(bytes, base::Base64Variant::url);
  base::wipe(bytes.data(), bytes.size());
  return text;
}

}  // namespace velkora::auth
