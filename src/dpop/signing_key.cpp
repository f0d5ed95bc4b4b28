#include "dpop/signing_key.hpp"

#include <botan/bigint.h>
#include <botan/ec_group.h>
#include <botan/ecdsa.h>
#include <botan/pubkey.h>
#include <botan/system_rng.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>

#include "base/secret_memory.hpp"

namespace velkora::dpop {

namespace {

constexpr std::size_t kMinStoredKeyBytes = 24;
// Resource failures (random source, guarded memory), which leave no key behind.
const std::string kKeyCreationFailed = "Failed to create DPoP key: ";

const Botan::EC_Group& p256() {
  static const Botan::EC_Group group("secp256r1");
  return group;
}

}  // namespace

namespace detail {

struct KeyState {
  // Read in place: readable, but write-protected and behind guard pages.
  base::GuardedBytes scalar;
  // Botan keeps its own copy of the scalar in its secure allocator, which also wipes on release.
  std::unique_ptr<Botan::ECDSA_PrivateKey> key;
  PublicPoint point;
  // The signer carries blinding state between signatures, so one signature runs at a time per key. Building
  // it once per key rather than per proof saves a modular inversion on every signature.
  std::mutex signer_mutex;
  std::unique_ptr<Botan::PK_Signer> signer;
};

}  // namespace detail

namespace {

bool scalar_in_range(std::span<const std::uint8_t> scalar) {
  const Botan::BigInt d(scalar.data(), scalar.size());
  return !d.is_zero() && d < p256().get_order();
}

// Derives the public point and prepares the signer; the scalar must already be guarded and in range.
void complete_key(detail::KeyState& state, Botan::RandomNumberGenerator& rng) {
  const Botan::BigInt d(state.scalar.bytes().data(), state.scalar.bytes().size());
  state.key = std::make_unique<Botan::ECDSA_PrivateKey>(rng, p256(), d);
  // 0x04 || X || Y, each coordinate padded to 32 bytes.
  const std::vector<std::uint8_t> encoded = state.key->public_point().encode(Botan::PointGFp::UNCOMPRESSED);
  std::copy_n(encoded.begin() + 1, kCoordinateBytes, state.point.x.begin());
  std::copy_n(encoded.begin() + 1 + kCoordinateBytes, kCoordinateBytes, state.point.y.begin());
  // EMSA1(SHA-256) also makes RFC 6979 use HMAC-SHA-256; plain "Raw" would silently pick SHA-512 for the
  // nonce.
  state.signer = std::make_unique<Botan::PK_Signer>(*state.key, rng, "EMSA1(SHA-256)", Botan::IEEE_1363);
}

}  // namespace

SigningKey::SigningKey(std::shared_ptr<detail::KeyState> state) : state_(std::move(state)) {}

const PublicPoint& SigningKey::public_point() const { return state_->point; }

void SigningKey::export_private_bytes(std::span<std::uint8_t, kPrivateKeyBytes> out) const {
  std::ranges::copy(state_->scalar.bytes(), out.begin());
}

Result<Es256Signature> SigningKey::sign_es256(std::span<const std::uint8_t> message) const {
  try {
    Botan::System_RNG rng;
    std::vector<std::uint8_t> signature;
    {
      const std::lock_guard lock(state_->signer_mutex);
      signature = state_->signer->sign_message(message.data(), message.size(), rng);
    }
    Es256Signature out{};
    if (signature.size() != out.size())
      return make_error(std::string(kSigningFailed) + "unexpected signature size");
    std::ranges::copy(signature, out.begin());
    return out;
  } catch (const std::exception& e) {
    return make_error(kSigningFailed + std::string(e.what()));
  }
}

Result<SigningKey> signing_key_from_bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMinStoredKeyBytes || bytes.size() > kPrivateKeyBytes)
    return make_error(kInvalidStoredKey);
  try {
    auto state = std::make_shared<detail::KeyState>();
    auto scalar = base::GuardedBytes::filled_by(
        kPrivateKeyBytes, base::GuardedBytes::Access::kReadOnly, [bytes](std::span<std::uint8_t> out) {
          const std::size_t padding = kPrivateKeyBytes - bytes.size();
          std::fill_n(out.begin(), padding, std::uint8_t{0});
          std::ranges::copy(bytes, out.begin() + static_cast<std::ptrdiff_t>(padding));
        });
    if (!scalar) return make_error(kKeyCreationFailed + scalar.error());
    state->scalar = std::move(*scalar);
    if (!scalar_in_range(state->scalar.bytes())) return make_error(kInvalidStoredKey);
    Botan::System_RNG rng;
    complete_key(*state, rng);
    return SigningKey(std::move(state));
  } catch (const std::exception& e) {
    return make_error(kKeyCreationFailed + e.what());
  }
}

Result<SigningKey> generate_signing_key() {
  try {
    auto state = std::make_shared<detail::KeyState>();
    Botan::System_RNG rng;
    auto scalar = base::GuardedBytes::filled_by(kPrivateKeyBytes, base::GuardedBytes::Access::kReadOnly,
                                                [&rng](std::span<std::uint8_t> out) {
                                                  // Rejection sampling keeps the scalar uniform in [1, n); a
                                                  // retry is needed with probability about 2^-32.
                                                  do {
                                                    rng.randomize(out.data(), out.size());
                                                  } while (!scalar_in_range(out));
                                                });
    if (!scalar) return make_error(kKeyCreationFailed + scalar.error());
    state->scalar = std::move(*scalar);
    complete_key(*state, rng);
    return SigningKey(std::move(state));
  } catch (const std::exception& e) {
    return make_error(kKeyCreationFailed + e.what());
  }
}

}  // namespace velkora::dpop
