#include "dpop/ecdsa_p256.hpp"

#include <gmp.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "base/secret_memory.hpp"
#include "dpop/openssl_error.hpp"

namespace velkora::dpop {

namespace {

static_assert(GMP_NUMB_BITS == 64 && GMP_NAIL_BITS == 0, "a scalar is four 64-bit limbs");
constexpr mp_size_t kLimbs = 4;
using Limbs = std::array<mp_limb_t, kLimbs>;

constexpr Limbs limbs_of(Bytes32 bytes) {
  Limbs limbs{};
  for (std::size_t i = 0; i < 32; ++i) limbs[(31 - i) / 8] |= mp_limb_t{bytes[i]} << (8 * ((31 - i) % 8));
  return limbs;
}

void write_bytes(const Limbs& limbs, std::span<std::uint8_t, 32> out) {
  for (std::size_t i = 0; i < 32; ++i) {
    out[i] = static_cast<std::uint8_t>(limbs[(31 - i) / 8] >> (8 * ((31 - i) % 8)));
  }
}

constexpr Limbs kOrder = limbs_of(kP256Order);

// Values that are public anyway (the digest, r, s) are reduced with an ordinary comparison.
void reduce_public_once(Limbs& value) {
  if (mpn_cmp(value.data(), kOrder.data(), kLimbs) >= 0)
    mpn_sub_n(value.data(), value.data(), kOrder.data(), kLimbs);
}

// Every secret intermediate of one signature, wiped in one place.
struct Workspace {
  Limbs d{};
  Limbs k{};
  Limbs blind{};
  Limbs blinded{};
  Limbs blinded_inverse{};
  Limbs k_inverse{};
  Limbs sum{};
  std::array<std::uint8_t, 32> k_bytes{};
  std::array<std::uint8_t, 32> blind_bytes{};
  std::array<mp_limb_t, 2 * kLimbs> wide{};
  std::array<mp_limb_t, 32> scratch{};

  Workspace() = default;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
  ~Workspace() { base::wipe(this, sizeof(*this)); }
};

bool scratch_fits() {
  static const bool fits = std::max({mpn_sec_mul_itch(kLimbs, kLimbs), mpn_sec_div_r_itch(2 * kLimbs, kLimbs),
                                     mpn_sec_div_r_itch(kLimbs + 1, kLimbs)}) <=
                           static_cast<mp_size_t>(Workspace{}.scratch.size());
  return fits;
}

// out = a * b mod n.
void multiply_mod_n(Limbs& out, const Limbs& a, const Limbs& b, Workspace& w) {
  mpn_sec_mul(w.wide.data(), a.data(), kLimbs, b.data(), kLimbs, w.scratch.data());
  mpn_sec_div_r(w.wide.data(), 2 * kLimbs, kOrder.data(), kLimbs, w.scratch.data());
  std::copy_n(w.wide.begin(), kLimbs, out.begin());
}

// out = a + b mod n, for a, b < n.
void add_mod_n(Limbs& out, const Limbs& a, const Limbs& b, Workspace& w) {
  w.wide[kLimbs] = mpn_add_n(w.wide.data(), a.data(), b.data(), kLimbs);
  mpn_sec_div_r(w.wide.data(), kLimbs + 1, kOrder.data(), kLimbs, w.scratch.data());
  std::copy_n(w.wide.begin(), kLimbs, out.begin());
}

// w.k_inverse = k^-1 mod n. GMP's inversion is fast but its time depends on its input, so it inverts k times
// the blind: its timing can only tell about a value as unpredictable as the blind, and unrelated to k.
Status invert_k(Workspace& w) {
  multiply_mod_n(w.blinded, w.k, w.blind, w);
  mpz_t blinded, order, inverse;
  mpz_roinit_n(blinded, w.blinded.data(), kLimbs);
  mpz_roinit_n(order, kOrder.data(), kLimbs);
  mpz_init2(inverse, 2 * GMP_NUMB_BITS * kLimbs);
  // n is prime and neither factor is zero, so the inverse exists.
  const bool inverted = mpz_invert(inverse, blinded, order) != 0;
  const auto size = static_cast<std::size_t>(mpz_size(inverse));
  w.blinded_inverse.fill(0);
  std::copy_n(mpz_limbs_read(inverse), std::min<std::size_t>(size, kLimbs), w.blinded_inverse.begin());
  base::wipe(mpz_limbs_modify(inverse, kLimbs), kLimbs * sizeof(mp_limb_t));
  mpz_limbs_finish(inverse, 0);
  mpz_clear(inverse);
  if (!inverted) return make_error("the nonce is not invertible");
  multiply_mod_n(w.k_inverse, w.blinded_inverse, w.blind, w);
  return {};
}

const EC_GROUP* p256_group() {
  static EC_GROUP* const group = EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1);
  return group;
}

struct BnContextFree {
  void operator()(BN_CTX* ctx) const { BN_CTX_free(ctx); }
};
struct PointFree {
  void operator()(EC_POINT* point) const { EC_POINT_clear_free(point); }
};

}  // namespace

Result<PublicPoint> p256_public_point(Bytes32 scalar) {
  const EC_GROUP* group = p256_group();
  const std::unique_ptr<BN_CTX, BnContextFree> ctx(BN_CTX_secure_new());
  const std::unique_ptr<EC_POINT, PointFree> point(group != nullptr ? EC_POINT_new(group) : nullptr);
  if (!ctx || !point) return make_error(openssl_failure("P-256 is unavailable"));
  BN_CTX_start(ctx.get());
  BIGNUM* k = BN_CTX_get(ctx.get());
  BIGNUM* x = BN_CTX_get(ctx.get());
  BIGNUM* y = BN_CTX_get(ctx.get());
  PublicPoint out;
  bool ok = y != nullptr;
  if (ok) {
    // OpenSSL's own ECDSA marks its nonce so; the P-256 code then takes its constant-time paths.
    BN_set_flags(k, BN_FLG_CONSTTIME);
    ok = BN_bin2bn(scalar.data(), static_cast<int>(scalar.size()), k) != nullptr &&
         EC_POINT_mul(group, point.get(), k, nullptr, nullptr, ctx.get()) == 1 &&
         EC_POINT_get_affine_coordinates(group, point.get(), x, y, ctx.get()) == 1 &&
         BN_bn2binpad(x, out.x.data(), static_cast<int>(out.x.size())) == static_cast<int>(out.x.size()) &&
         BN_bn2binpad(y, out.y.data(), static_cast<int>(out.y.size())) == static_cast<int>(out.y.size());
    BN_clear(k);
  }
  BN_CTX_end(ctx.get());
  if (!ok) return make_error(openssl_failure("the P-256 point multiplication failed"));
  return out;
}

namespace {

// One attempt with w.k and w.blind: nothing when r or s comes out zero.
Result<std::optional<Es256Signature>> sign_with_nonce(Workspace& w, const Limbs& e) {
  // r = x(k * G) mod n; x < p < 2n.
  VELKORA_ASSIGN_OR_RETURN(auto point, p256_public_point(w.k_bytes));
  Limbs r = limbs_of(point.x);
  reduce_public_once(r);
  if (mpn_zero_p(r.data(), kLimbs)) return std::optional<Es256Signature>();
  VELKORA_TRY(invert_k(w));
  // s = k^-1 * (e + r * d) mod n.
  multiply_mod_n(w.sum, r, w.d, w);
  add_mod_n(w.sum, w.sum, e, w);
  Limbs s{};
  multiply_mod_n(s, w.k_inverse, w.sum, w);
  if (mpn_zero_p(s.data(), kLimbs)) return std::optional<Es256Signature>();
  Es256Signature signature{};
  write_bytes(r, std::span<std::uint8_t, 32>(signature.data(), 32));
  write_bytes(s, std::span<std::uint8_t, 32>(signature.data() + 32, 32));
  return std::optional<Es256Signature>(signature);
}

}  // namespace

Result<Es256Signature> p256_sign_digest(Bytes32 scalar, Bytes32 digest) {
  if (!scratch_fits()) return make_error("GMP needs more scratch space than expected");
  VELKORA_ASSIGN_OR_RETURN(Rfc6979Nonces nonces, Rfc6979Nonces::create(kP256Order, scalar, digest));
  Workspace w;
  w.d = limbs_of(scalar);
  Limbs e = limbs_of(digest);
  reduce_public_once(e);
  VELKORA_TRY(nonces.next(w.k_bytes));
  for (;;) {
    // The candidate after k blinds the inversion, and is the nonce of the next attempt should this one give a
    // zero r or s: the sequence of nonces stays the one RFC 6979 prescribes, without a system call for the
    // blind.
    VELKORA_TRY(nonces.next(w.blind_bytes));
    w.k = limbs_of(w.k_bytes);
    w.blind = limbs_of(w.blind_bytes);
    VELKORA_ASSIGN_OR_RETURN(auto signature, sign_with_nonce(w, e));
    if (signature.has_value()) return *signature;
    w.k_bytes = w.blind_bytes;
  }
}

}  // namespace velkora::dpop
