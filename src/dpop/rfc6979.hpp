#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "base/result.hpp"
#include "base/secret_memory.hpp"

struct evp_mac_ctx_st;

namespace velkora::dpop {

using Bytes32 = std::span<const std::uint8_t, 32>;

// 1 <= value < bound for 32-byte big-endian numbers, in time independent of both.
bool scalar_in_range(Bytes32 value, Bytes32 bound);

// The per-signature secrets of RFC 6979 (section 3.2) for a group order of exactly 256 bits and HMAC-SHA-256:
// digest, private scalar and candidates are all 32 bytes, so bits2int needs no shift. The HMAC-DRBG state is
// wiped when this goes.
class Rfc6979Nonces {
 public:
  // Seeds the generator from the private scalar and the message digest (steps a to g).
  static Result<Rfc6979Nonces> create(Bytes32 order, Bytes32 private_scalar, Bytes32 digest);

  // The next candidate k with 1 <= k < order (step h). The first is the nonce; later ones are for a caller
  // whose signature came out zero.
  Status next(std::span<std::uint8_t, 32> k);

 private:
  struct MacContextDeleter {
    void operator()(evp_mac_ctx_st* ctx) const;
  };
  using Block = base::SecretArray<32>;

  Rfc6979Nonces() = default;
  // K = HMAC_K(V || tag || parts...), then V = HMAC_K(V): the update of steps d to g and of step h's retry.
  using Parts = std::span<const std::span<const std::uint8_t>>;
  Status update(std::uint8_t tag, Parts parts);
  Status mac(Block& out, Parts parts);

  std::array<std::uint8_t, 32> order_{};
  Block key_;
  Block value_;
  std::unique_ptr<evp_mac_ctx_st, MacContextDeleter> ctx_;
  // The context holds the pads of an older K until the next `mac` loads key_.
  bool key_changed_ = true;
  bool drawn_ = false;
};

}  // namespace velkora::dpop
