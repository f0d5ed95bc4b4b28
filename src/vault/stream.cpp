/*
 * Encrypts and decrypts a payload as a run of chunks under one key, each chunk carrying its own
 * tag. Both directions walk the chunks in order and derive each nonce from the chunk's position
 * and from whether it is the last, so neither fact is stored. A chunk that was moved, dropped or
 * appended is opened with a different nonce and fails to verify.
 */
#include "vault/stream.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "vault/crypto.hpp"

namespace velkora::vault::stream {
namespace {

constexpr std::size_t kSealedChunkSize = kChunkSize + crypto::kAeadTagSize;

std::array<std::uint8_t, crypto::kAeadNonceSize> chunk_nonce(std::uint64_t counter, bool last) {
  std::array<std::uint8_t, crypto::kAeadNonceSize> nonce{};
  // The lowest counter byte goes to index 10 and bytes 0 to 2 stay zero: counter 258 gives
  // nonce[9] = 1 and nonce[10] = 2.
  for (std::size_t i = 0; i < 8; ++i) nonce[10 - i] = static_cast<std::uint8_t>(counter >> (8 * i));
  nonce[11] = last ? 1 : 0;
  return nonce;
}

Error payload_error(const std::string& what) { return make_error("invalid age payload: " + what); }

}  // namespace

std::vector<std::uint8_t> encrypt(std::span<const std::uint8_t, 32> payload_key,
                                  std::span<const std::uint8_t> plaintext) {
  // Empty plaintext still makes one chunk, a bare tag, because decrypt refuses input without
  // chunks. 65536 bytes make one chunk, 65537 make two.
  const std::size_t chunks = plaintext.empty() ? 1 : (plaintext.size() + kChunkSize - 1) / kChunkSize;
  std::vector<std::uint8_t> out(plaintext.size() + chunks * crypto::kAeadTagSize);
  std::uint8_t* cursor = out.data();
  for (std::size_t i = 0; i < chunks; ++i) {
    const std::span<const std::uint8_t> chunk =
        plaintext.subspan(i * kChunkSize).first(std::min(kChunkSize, plaintext.size() - i * kChunkSize));
    const auto nonce = chunk_nonce(i, i + 1 == chunks);
    crypto::aead_seal(payload_key, nonce, chunk, cursor);
    cursor += chunk.size() + crypto::kAeadTagSize;
  }
  return out;
}

Result<base::SecretBytes> decrypt(std::span<const std::uint8_t, 32> payload_key,
                                  std::span<const std::uint8_t> ciphertext) {
  if (ciphertext.empty()) return payload_error("no chunks");
  base::SecretBytes plaintext;
  // The ciphertext is longer than the plaintext by its tags, so the resizes below stay within this
  // reservation.
  plaintext.reserve(ciphertext.size());
  std::uint64_t counter = 0;
  while (!ciphertext.empty()) {
    // A chunk is the last one exactly when no more than one sealed chunk remains; a full last chunk is
    // allowed.
    const bool last = ciphertext.size() <= kSealedChunkSize;
    const std::span<const std::uint8_t> sealed =
        ciphertext.first(last ? ciphertext.size() : kSealedChunkSize);
    const std::string name = "chunk " + std::to_string(counter);
    if (sealed.size() < crypto::kAeadTagSize) return payload_error(name + " is shorter than its tag");
    const std::size_t size = sealed.size() - crypto::kAeadTagSize;
    // An empty chunk is accepted only as the sole chunk, which stands for an empty payload.
    if (last && size == 0 && counter > 0) return payload_error("empty final chunk after full ones");
    const std::size_t offset = plaintext.size();
    plaintext.resize(offset + size);
    if (!crypto::aead_open(payload_key, chunk_nonce(counter, last), sealed, plaintext.data() + offset)) {
      return payload_error(name + " does not decrypt");
    }
    ciphertext = ciphertext.subspan(sealed.size());
    ++counter;
  }
  return plaintext;
}

}  // namespace velkora::vault::stream
