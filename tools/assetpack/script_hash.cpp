/*
 * Turns a script's bytes into a quoted source expression by hashing them with libsodium and
 * Base64-encoding the digest.
 */
#include "script_hash.hpp"

#include <sodium.h>

namespace velkora::assetpack {

std::string script_hash(std::span<const std::uint8_t> script) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, script.data(), script.size());
  // The length includes the terminating NUL that std::string(base64) relies on.
  char base64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(base64, sizeof base64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(base64) + "'";
}

}  // namespace velkora::assetpack
