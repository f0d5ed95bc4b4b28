/*
 * Wraps libsodium for random bytes, HMAC and ChaCha20-Poly1305, and Botan for HKDF and scrypt.
 * Each function stands alone: inputs arrive as spans, and derived secrets come back in the
 * project's secret containers, while the two AEAD functions write through a raw pointer the caller
 * must size. Failures take three forms: scrypt returns an error Result, aead_open returns false,
 * and the Botan calls inside hkdf_sha256 throw.
 */
#include "vault/crypto.hpp"

#include <botan/kdf.h>
#include <botan/scrypt.h>
#include <sodium.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace velkora::vault::crypto {

void random_bytes(std::span<std::uint8_t> out) { randombytes_buf(out.data(), out.size()); }

base::SecretArray<32> hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
  crypto_auth_hmacsha256_state state;
  base::SecretArray<32> mac;
  crypto_auth_hmacsha256_init(&state, key.data(), key.size());
  crypto_auth_hmacsha256_update(&state, message.data(), message.size());
  crypto_auth_hmacsha256_final(&state, mac.data());
  // The hash state is derived from the key, so it is wiped before its stack memory is reused.
  sodium_memzero(&state, sizeof state);
  return mac;
}

base::SecretArray<64> hmac_sha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
  crypto_auth_hmacsha512_state state;
  base::SecretArray<64> mac;
  crypto_auth_hmacsha512_init(&state, key.data(), key.size());
  crypto_auth_hmacsha512_update(&state, message.data(), message.size());
  crypto_auth_hmacsha512_final(&state, mac.data());
  sodium_memzero(&state, sizeof state);
  return mac;
}

base::SecretArray<32> hkdf_sha256(std::span<const std::uint8_t> ikm, std::span<const std::uint8_t> salt,
                                  std::span<const std::uint8_t> info) {
  // libsodium 1.0.18 has no HKDF; Botan's is used.
  static const std::unique_ptr<Botan::KDF> kdf = Botan::KDF::create_or_throw("HKDF(SHA-256)");
  const Botan::secure_vector<std::uint8_t> okm =
      kdf->derive_key(32, ikm.data(), ikm.size(), salt.data(), salt.size(), info.data(), info.size());
  base::SecretArray<32> out;
  // `okm` holds exactly the 32 bytes requested above, which fill `out` completely. Asking for
  // another length means changing the array size too.
  std::copy(okm.begin(), okm.end(), out.bytes.begin());
  return out;
}

Result<base::SecretBytes> scrypt(std::span<const std::uint8_t> passphrase, std::span<const std::uint8_t> salt,
                                 unsigned log_n, std::size_t r, std::size_t p) {
  // Botan rather than libsodium: libsodium refuses N = 1, the work factor 0 that the vault writes.
  base::SecretBytes key(32);
  // Botan reports rejected parameters by throwing. The exception is turned into an error Result
  // here, so callers handle only one kind of failure.
  try {
    // The shift turns the exponent into the cost N: log_n = 0 gives 1 and log_n = 10 gives 1024.
    // log_n must be smaller than the bit width of size_t for the shift to be defined.
    Botan::scrypt(key.data(), key.size(), reinterpret_cast<const char*>(passphrase.data()), passphrase.size(),
                  salt.data(), salt.size(), std::size_t{1} << log_n, r, p);
  } catch (const std::exception& e) {
    return make_error(std::string("scrypt failed: ") + e.what());
  }
  return key;
}

// `out` needs room for plaintext.size() + kAeadTagSize bytes, so 100 bytes of plaintext fill 116.
// A nonce must not be used twice with the same key.
void aead_seal(std::span<const std::uint8_t, kAeadKeySize> key,
               std::span<const std::uint8_t, kAeadNonceSize> nonce, std::span<const std::uint8_t> plaintext,
               std::uint8_t* out) {
  crypto_aead_chacha20poly1305_ietf_encrypt(out, nullptr, plaintext.data(), plaintext.size(), nullptr, 0,
                                            nullptr, nonce.data(), key.data());
}

bool aead_open(std::span<const std::uint8_t, kAeadKeySize> key,
               std::span<const std::uint8_t, kAeadNonceSize> nonce, std::span<const std::uint8_t> sealed,
               std::uint8_t* out) {
  // Input shorter than the tag cannot be a sealed message. Exactly 16 bytes is valid and stands
  // for an empty plaintext.
  if (sealed.size() < kAeadTagSize) return false;
  return crypto_aead_chacha20poly1305_ietf_decrypt(out, nullptr, nullptr, sealed.data(), sealed.size(),
                                                   nullptr, 0, nonce.data(), key.data()) == 0;
}

}  // namespace velkora::vault::crypto
