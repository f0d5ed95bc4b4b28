/*
 * Keeps P-256 private scalars in guarded memory and signs with them. A key comes from stored bytes
 * or from the random source; either way a guarded block is filled, the scalar is held to its
 * range, the public point is derived, and only then is the state wrapped in a SigningKey. No
 * method changes that state afterwards, which is what lets copies share it across threads without
 * a lock.
 */
#include "dpop/signing_key.hpp"

#include <botan/system_rng.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/secret_memory.hpp"
#include "dpop/digest.hpp"
#include "dpop/ecdsa_p256.hpp"

namespace velkora::dpop {

namespace {

constexpr std::size_t kMinStoredKeyBytes = 24;
// Resource failures (random source, guarded memory, OpenSSL), which leave no key behind.
const std::string kKeyCreationFailed = "Failed to create DPoP key: ";

}  // namespace

namespace detail {

struct KeyState {
  // Read in place: readable, but write-protected and behind guard pages. Signing copies it nowhere else.
  base::GuardedBytes scalar;
  PublicPoint point;

  // Needs a filled scalar: the fixed-size span is built from the bare pointer and does not check
  // the length.
  Bytes32 scalar_bytes() const { return Bytes32(scalar.bytes().data(), kPrivateKeyBytes); }
};

}  // namespace detail

namespace {

// Derives the public point; the scalar must already be guarded and in range.
Status derive_point(detail::KeyState& state) {
  VELKORA_ASSIGN_OR_RETURN_WITHIN(state.point, p256_public_point(state.scalar_bytes()), kKeyCreationFailed);
  return {};
}

}  // namespace

SigningKey::SigningKey(std::shared_ptr<detail::KeyState> state) : state_(std::move(state)) {}

const PublicPoint& SigningKey::public_point() const { return state_->point; }

void SigningKey::export_private_bytes(std::span<std::uint8_t, kPrivateKeyBytes> out) const {
  // The copy in out is beyond this class's control, so wiping it is up to the caller.
  std::ranges::copy(state_->scalar.bytes(), out.begin());
}

bool SigningKey::holds(std::span<const std::uint8_t> stored) const {
  // Keeps the padding subtraction below from wrapping around. Only the length can end the call
  // early; the contents are compared in full.
  if (stored.size() < kMinStoredKeyBytes || stored.size() > kPrivateKeyBytes) return false;
  base::SecretArray<kPrivateKeyBytes> padded;
  std::ranges::copy(stored,
                    padded.bytes.begin() + static_cast<std::ptrdiff_t>(kPrivateKeyBytes - stored.size()));
  // Looks at all 32 bytes wherever the first difference lies, so timing does not tell how much of
  // a guess was right.
  return CRYPTO_memcmp(padded.data(), state_->scalar.bytes().data(), kPrivateKeyBytes) == 0;
}

Result<Es256Signature> SigningKey::sign_es256(std::span<const std::uint8_t> message) const {
  const std::array<std::uint8_t, 32> digest =
      sha256({reinterpret_cast<const char*>(message.data()), message.size()});
  VELKORA_ASSIGN_OR_RETURN_WITHIN(Es256Signature signature, p256_sign_digest(state_->scalar_bytes(), digest),
                                  kSigningFailed);
  return signature;
}

Result<SigningKey> signing_key_from_bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMinStoredKeyBytes || bytes.size() > kPrivateKeyBytes)
    return make_error(kInvalidStoredKey);
  auto state = std::make_shared<detail::KeyState>();
  // Writes straight into the guarded block, so no intermediate copy of the scalar needs wiping.
  // The value is right-aligned: 30 stored bytes get padding 2 and land at offset 2 behind two zero
  // bytes.
  const auto fill = [bytes](std::span<std::uint8_t> out) {
    const std::size_t padding = kPrivateKeyBytes - bytes.size();
    std::fill_n(out.begin(), padding, std::uint8_t{0});
    std::ranges::copy(bytes, out.begin() + static_cast<std::ptrdiff_t>(padding));
  };
  VELKORA_ASSIGN_OR_RETURN_WITHIN(
      state->scalar,
      base::GuardedBytes::filled_by(kPrivateKeyBytes, base::GuardedBytes::Access::kReadOnly, fill),
      kKeyCreationFailed);
  // Refuses zero and anything from n upwards. This has to precede derive_point, since
  // p256_public_point requires a scalar in range.
  if (!scalar_in_range(state->scalar_bytes(), kP256Order)) return make_error(kInvalidStoredKey);
  VELKORA_TRY(derive_point(*state));
  return SigningKey(std::move(state));
}

Result<SigningKey> generate_signing_key() {
  // Botan's random source and the allocations report failure by throwing; callers get an error
  // result instead.
  try {
    auto state = std::make_shared<detail::KeyState>();
    Botan::System_RNG rng;
    const auto fill = [&rng](std::span<std::uint8_t> out) {
      // Rejection sampling keeps the scalar uniform in [1, n); a retry is needed with probability about
      // 2^-32.
      do {
        rng.randomize(out.data(), out.size());
      } while (!scalar_in_range(Bytes32(out.data(), kPrivateKeyBytes), kP256Order));
    };
    VELKORA_ASSIGN_OR_RETURN_WITHIN(
        state->scalar,
        base::GuardedBytes::filled_by(kPrivateKeyBytes, base::GuardedBytes::Access::kReadOnly, fill),
        kKeyCreationFailed);
    VELKORA_TRY(derive_point(*state));
    return SigningKey(std::move(state));
  } catch (const std::exception& e) {
    return make_error(kKeyCreationFailed + e.what());
  }
}

}  // namespace velkora::dpop
