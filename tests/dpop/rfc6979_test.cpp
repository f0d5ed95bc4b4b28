// The nonce generator against RFC 6979's own values and against Botan's independent implementation, including
// orders that reject about half of the candidates and digests that must be reduced first.
#include "dpop/rfc6979.hpp"

#include <botan/bigint.h>
#include <botan/rfc6979.h>
#include <botan/system_rng.h>
#include <gtest/gtest.h>

#include "dpop/digest.hpp"
#include "dpop/ecdsa_p256.hpp"
#include "test_keys.hpp"

namespace velkora::dpop {
namespace {

using Bytes = std::array<std::uint8_t, 32>;

Bytes bytes_of_hex(std::string_view hex) {
  const auto decoded = testing::hex_bytes(hex);
  Bytes bytes{};
  std::copy(decoded.begin(), decoded.end(), bytes.begin());
  return bytes;
}

Bytes first_nonce(const Bytes& order, const Bytes& scalar, const Bytes& digest) {
  auto nonces = Rfc6979Nonces::create(order, scalar, digest);
  Bytes k{};
  EXPECT_TRUE(nonces && nonces->next(k)) << (nonces ? "" : nonces.error());
  return k;
}

Botan::BigInt big(const Bytes& bytes) { return Botan::BigInt(bytes.data(), bytes.size()); }

// RFC 6979 A.2.5, P-256 with SHA-256: the k of "sample" and "test".
TEST(Rfc6979Nonces, MatchTheRfcExamples) {
  const Bytes scalar = bytes_of_hex(testing::kRfc6979Scalar);
  const struct {
    const char* message;
    std::string_view k;
  } cases[] = {
      {"sample", "A6E3C57DD01ABE90086538398355DD4C3B17AA873382B0F24D6129493D8AAD60"},
      {"test", "D16B6AE827F17175E040871A1C7EC3500192C4C92677336EC2537ACAEE0008E0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(first_nonce(kP256Order, scalar, sha256(c.message)), bytes_of_hex(c.k)) << c.message;
  }
}

TEST(Rfc6979Nonces, AgreeWithAnIndependentImplementation) {
  Botan::System_RNG rng;
  const Bytes orders[] = {
      kP256Order,
      // Just above 2^255: about half of all candidates are out of range, and so are half of all digests.
      bytes_of_hex("8000000000000000000000000000000000000000000000000000000000000001"),
  };
  for (const Bytes& order : orders) {
    for (int i = 0; i < 100; ++i) {
      Bytes scalar{};
      Bytes digest{};
      do {
        rng.randomize(scalar.data(), scalar.size());
      } while (!scalar_in_range(scalar, order));
      rng.randomize(digest.data(), digest.size());
      // Botan takes the digest as an integer already reduced modulo the order (bits2octets).
      const Botan::BigInt expected =
          Botan::generate_rfc6979_nonce(big(scalar), big(order), big(digest) % big(order), "SHA-256");
      EXPECT_EQ(big(first_nonce(order, scalar, digest)), expected) << "order " << big(order) << ", run " << i;
    }
  }
}

TEST(ScalarInRange, IsOneUpToBelowTheBound) {
  const struct {
    std::string_view value;
    bool in_range;
  } cases[] = {
      {"0000000000000000000000000000000000000000000000000000000000000000", false},
      {"0000000000000000000000000000000000000000000000000000000000000001", true},
      {"8000000000000000000000000000000000000000000000000000000000000000", true},
      {"FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632550", true},
      {"FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632551", false},
      {"FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632552", false},
      {"FFFFFFFF00000001000000000000000000000000000000000000000000000000", false},
      {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(scalar_in_range(bytes_of_hex(c.value), kP256Order), c.in_range) << c.value;
}

}  // namespace
}  // namespace velkora::dpop
