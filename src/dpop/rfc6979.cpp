/*
 * Derives ECDSA nonces from the private scalar and digest with an HMAC-SHA-256 generator, so equal
 * inputs give the same sequence of candidates. create seeds the state with two updates, after
 * which each call of next yields one candidate in range. Every HMAC runs through mac on one reused
 * OpenSSL context, and update tells it by a flag when the key has changed.
 */
#include "dpop/rfc6979.hpp"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <string>

#include "dpop/openssl_error.hpp"

namespace velkora::dpop {

namespace {

// a - b over 32-byte big-endian numbers into `out`; answers the final borrow (1 when a < b). No branches.
std::uint8_t subtract(Bytes32 a, Bytes32 b, std::span<std::uint8_t, 32> out) {
  unsigned borrow = 0;
  for (std::size_t i = 32; i-- > 0;) {
    const unsigned difference = unsigned{a[i]} - b[i] - borrow;
    out[i] = static_cast<std::uint8_t>(difference);
    // A negative result wraps around and sets bit 8: 0x00 - 0x01 is 0xFFFFFFFF, which stores 0xFF
    // and borrows 1, while 5 - 3 is 2 and borrows 0.
    borrow = (difference >> 8) & 1;
  }
  return static_cast<std::uint8_t>(borrow);
}

const EVP_MAC* hmac_algorithm() {
  // Fetched once and kept for the life of the process; a failed fetch stays null, which create
  // checks for.
  static EVP_MAC* const algorithm = EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr);
  return algorithm;
}

}  // namespace

bool scalar_in_range(Bytes32 value, Bytes32 bound) {
  base::SecretArray<32> difference;
  const unsigned below = subtract(value, bound, difference.span());
  unsigned any = 0;
  for (const std::uint8_t byte : value) any |= byte;
  // Folds "any bit set" into 0 or 1 without a branch: 0 + 0xff shifts down to 0, 1 + 0xff = 0x100
  // to 1, and 0xff + 0xff = 0x1fe also to 1.
  const unsigned nonzero = (any + 0xff) >> 8;
  return (below & nonzero) != 0;
}

void Rfc6979Nonces::MacContextDeleter::operator()(evp_mac_ctx_st* ctx) const { EVP_MAC_CTX_free(ctx); }

Result<Rfc6979Nonces> Rfc6979Nonces::create(Bytes32 order, Bytes32 private_scalar, Bytes32 digest) {
  Rfc6979Nonces nonces;
  std::copy(order.begin(), order.end(), nonces.order_.begin());
  if (hmac_algorithm() != nullptr) nonces.ctx_.reset(EVP_MAC_CTX_new(const_cast<EVP_MAC*>(hmac_algorithm())));
  char digest_name[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest_name, 0),
                               OSSL_PARAM_construct_end()};
  if (!nonces.ctx_ || EVP_MAC_CTX_set_params(nonces.ctx_.get(), params) != 1) {
    return make_error(openssl_failure("HMAC-SHA-256 is unavailable"));
  }

  // bits2octets: the digest reduced once modulo the order, which the top bit of a 256-bit order makes enough.
  std::array<std::uint8_t, 32> reduced{};
  // A borrow means the digest was already below the order and the difference wrapped, so the
  // digest itself is the reduced value.
  const bool below_order = subtract(digest, order, reduced) != 0;
  if (below_order) std::copy(digest.begin(), digest.end(), reduced.begin());

  nonces.value_.bytes.fill(0x01);
  nonces.key_.bytes.fill(0x00);
  const std::span<const std::uint8_t> seed[] = {private_scalar, reduced};
  for (const std::uint8_t tag : {std::uint8_t{0x00}, std::uint8_t{0x01}}) {
    VELKORA_TRY(nonces.update(tag, seed));
  }
  return nonces;
}

Status Rfc6979Nonces::next(std::span<std::uint8_t, 32> k) {
  for (;;) {
    // Any candidate after the first needs an update before it, whether the last one was out of
    // range or the caller asked again. drawn_ therefore outlives the call.
    if (drawn_) {
      VELKORA_TRY(update(0x00, {}));
    }
    const std::span<const std::uint8_t> value[] = {value_.span()};
    VELKORA_TRY(mac(value_, value));
    drawn_ = true;
    if (scalar_in_range(value_.span(), order_)) {
      std::copy(value_.bytes.begin(), value_.bytes.end(), k.begin());
      return {};
    }
  }
}

Status Rfc6979Nonces::update(std::uint8_t tag, Parts parts) {
  const std::uint8_t separator[] = {tag};
  // Room for V, the tag and at most two parts; slots left unused are cut off by first() below.
  std::array<std::span<const std::uint8_t>, 4> message{value_.span(), separator};
  std::copy(parts.begin(), parts.end(), message.begin() + 2);
  VELKORA_TRY(mac(key_, Parts(message).first(2 + parts.size())));
  // V must be recomputed under the new K, so the flag is set between the two HMACs.
  key_changed_ = true;
  const std::span<const std::uint8_t> value[] = {value_.span()};
  return mac(value_, value);
}

Status Rfc6979Nonces::mac(Block& out, Parts parts) {
  // Without a key, the context reuses the pads of the one it was given last.
  const bool keyed =
      EVP_MAC_init(ctx_.get(), key_changed_ ? key_.data() : nullptr, key_changed_ ? 32 : 0, nullptr) == 1;
  key_changed_ = false;
  bool ok = keyed;
  for (const auto part : parts) ok = ok && EVP_MAC_update(ctx_.get(), part.data(), part.size()) == 1;
  std::size_t length = 0;
  // out may be the very block that parts refers to, as in V = HMAC_K(V): all input has been
  // absorbed before the final call writes.
  ok = ok && EVP_MAC_final(ctx_.get(), out.data(), &length, out.size()) == 1 && length == out.size();
  if (!ok) return make_error(openssl_failure("HMAC-SHA-256 failed"));
  return {};
}

}  // namespace velkora::dpop
