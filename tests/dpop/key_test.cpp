/*
 * Checks P-256 keys and ES256 signing from stored bytes to finished signature. Keys are loaded
 * from fixed scalars or generated, then compared by public point and by exported bytes. Signatures
 * are compared with published vectors where those exist and are otherwise passed to the separate
 * Botan verifier. Several tests rely on signing being deterministic: the same key and message must
 * give the same bytes, also across copies and threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/base64.hpp"
#include "dpop/ecdsa_p256.hpp"
#include "dpop/signing_key.hpp"
#include "es256_verifier.hpp"
#include "test_keys.hpp"

namespace velkora::dpop {
namespace {

using testing::as_bytes;
using testing::hex_bytes;
using testing::key_from_hex;

// The order n of the P-256 group. A private scalar has to lie between 1 and n - 1, so this is the
// smallest value that is too large.
constexpr std::string_view kGroupOrder = "FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632551";

// The span has a fixed length, so the vector must have its full size before the call. The export
// fills that whole width, which is why a key loaded from fewer bytes comes back with zeros in
// front.
std::vector<std::uint8_t> exported(const SigningKey& key) {
  std::vector<std::uint8_t> bytes(kPrivateKeyBytes);
  key.export_private_bytes(std::span<std::uint8_t, kPrivateKeyBytes>(bytes.data(), bytes.size()));
  return bytes;
}

TEST(SigningKeyFromBytes, RefusesWrongLengthsAndValues) {
  // 23 and 33 bytes lie just outside the accepted lengths; later cases load 24, 31 and 32. The
  // zero rows have accepted lengths, so they fail on their value alone.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"16 bytes", std::vector<std::uint8_t>(16, 0x11)},
      {"23 bytes", std::vector<std::uint8_t>(23, 0x11)},
      {"33 bytes", std::vector<std::uint8_t>(33, 0x11)},
      {"33 bytes with a leading zero",
       [] {
         // The number is that of a good key, but the extra zero makes 33 bytes: the length
         // decides, and leading zeros are not stripped.
         auto bytes = hex_bytes(testing::kRfc6979Scalar);
         bytes.insert(bytes.begin(), 0);
         return bytes;
       }()},
      {"32 zero bytes", std::vector<std::uint8_t>(32, 0)},
      {"24 zero bytes", std::vector<std::uint8_t>(24, 0)},
      {"the group order", hex_bytes(kGroupOrder)},
      {"the group order + 1", hex_bytes("FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632552")},
      {"32 bytes 0xFF", std::vector<std::uint8_t>(32, 0xff)},
  };
  for (const auto& c : cases) {
    const auto key = signing_key_from_bytes(c.bytes);
    ASSERT_FALSE(key) << c.name;
    // Wrong length and wrong value give the same message, so the caller cannot tell them apart by
    // it.
    EXPECT_EQ(key.error(), "Stored DPoP key is invalid") << c.name;
  }
}

// Expected points come from an independent affine P-256 computation of k * G.
TEST(SigningKeyFromBytes, DerivesThePublicPoint) {
  // The rows for 1 and n - 1 share their x because (n - 1) * G is -G, which differs from G only in
  // y. The short scalars give coordinates with a zero first byte, which has to survive as a
  // leading "A" in the encoded text.
  const struct {
    const char* name;
    std::string_view scalar_hex;
    std::string_view x;
    std::string_view y;
  } cases[] = {
      {"1, the base point", "0000000000000000000000000000000000000000000000000000000000000001",
       "axfR8uEsQkf4vOblY6RA8ncDfYEt6zOg9KE5RdiYwpY", "T-NC4v4af5uO5-tKfA-eFivOM1drMV7Oy7ZAaDe_UfU"},
      {"n - 1, the base point negated", "FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632550",
       "axfR8uEsQkf4vOblY6RA8ncDfYEt6zOg9KE5RdiYwpY", "sBy9HAHlgGVxGBS1g_Bh6dQxzKmUzqExNEm_l8hArgo"},
      {"the RFC 6979 key", testing::kRfc6979Scalar, testing::kRfc6979X, testing::kRfc6979Y},
      {"379 in 24 bytes, x with a leading zero byte", "00000000000000000000000000000000000000000000017b",
       "AFVDiUrz0A7X10Cr29dclrBod7eH219w7qeLkKjXwAo", "u0yFo9jqKe-q-iRAaRLdhNWxTcMr9lbvbGvVil2UP5I"},
      {"43 in 31 bytes, y with a leading zero byte",
       "0000000000000000000000000000000000000000000000000000000000002b",
       "mGriUG8f8QTQQjCGHY9LSY9LxMbQCbMPdUTcEpuC0o0", "ADzMwKZGDgrjKKTZfTx7YdhvxiicGJ8lJREMRBuwfpc"},
  };
  for (const auto& c : cases) {
    const auto key = signing_key_from_bytes(hex_bytes(c.scalar_hex));
    ASSERT_TRUE(key) << c.name << ": " << key.error();
    EXPECT_EQ(base::base64_encode(key->public_point().x, base::Base64Variant::url), c.x) << c.name;
    EXPECT_EQ(base::base64_encode(key->public_point().y, base::Base64Variant::url), c.y) << c.name;
  }
}

TEST(SigningKeyFromBytes, ShortInputIsLeftPaddedWithZeros) {
  const auto rfc = hex_bytes(testing::kRfc6979Scalar);
  // This drops the first byte of the RFC scalar, so the number differs from the original key.
  // bytes32 then spells that shorter number out with a zero in front, which is the form both
  // exports must have.
  const std::vector<std::uint8_t> bytes31(rfc.begin() + 1, rfc.end());
  std::vector<std::uint8_t> bytes32 = bytes31;
  bytes32.insert(bytes32.begin(), 0);

  const auto from31 = signing_key_from_bytes(bytes31);
  const auto from32 = signing_key_from_bytes(bytes32);
  ASSERT_TRUE(from31);
  ASSERT_TRUE(from32);
  EXPECT_EQ(from31->public_point().x, from32->public_point().x);
  EXPECT_EQ(from31->public_point().y, from32->public_point().y);
  EXPECT_EQ(exported(*from31), bytes32);
  EXPECT_EQ(exported(*from32), bytes32);
  // Deterministic signatures: the same key gives the same signature over the same message.
  EXPECT_EQ(*from31->sign_es256(as_bytes("message")), *from32->sign_es256(as_bytes("message")));
}

TEST(SigningKeyFromBytes, ExportGivesTheStoredBytesBack) {
  const auto bytes = hex_bytes(testing::kRfc6979Scalar);
  EXPECT_EQ(exported(key_from_hex(testing::kRfc6979Scalar)), bytes);
  // n - 1 is the largest scalar that is accepted, so it must come back unchanged and not reduced.
  const auto n_minus_1 = hex_bytes("FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632550");
  EXPECT_EQ(exported(*signing_key_from_bytes(n_minus_1)), n_minus_1);
}

TEST(GenerateSigningKey, MakesDistinctKeysThatSurviveTheVaultForm) {
  const auto first = generate_signing_key();
  const auto second = generate_signing_key();
  ASSERT_TRUE(first) << first.error();
  ASSERT_TRUE(second) << second.error();
  // Two random 256-bit keys coincide with negligible probability, so equality here would mean that
  // the generator repeats itself.
  EXPECT_NE(exported(*first), exported(*second));
  EXPECT_NE(first->public_point().x, second->public_point().x);

  const auto reloaded = signing_key_from_bytes(exported(*first));
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->public_point().x, first->public_point().x);
  EXPECT_EQ(reloaded->public_point().y, first->public_point().y);
  // Signed with the original and verified with the reloaded point, so the two keys must really
  // belong together.
  const auto signature = first->sign_es256(as_bytes("message"));
  ASSERT_TRUE(signature);
  EXPECT_TRUE(testing::verify_es256(reloaded->public_point(), as_bytes("message"), *signature));
}

// RFC 6979 A.2.5, P-256 with SHA-256: the per-signature secret, and so the signature, is fixed by key and
// message.
TEST(SignEs256, MatchesRfc6979Vectors) {
  const auto key = key_from_hex(testing::kRfc6979Scalar);
  // r_s holds R and then S, 32 bytes each; every literal line below is one half.
  const struct {
    std::string_view message;
    std::string_view r_s;
  } cases[] = {
      {"sample",
       "EFD48B2AACB6A8FD1140DD9CD45E81D69D2C877B56AAF991C34D0EA84EAF3716"
       "F7CB1C942D657C41D436C7A1B6E29F65F3E900DBB9AFF4064DC4AB2F843ACDA8"},
      {"test",
       "F1ABB023518351CD71D881567B1EA663ED3EFCF6C5132B354F28D3B0B7D38367"
       "019F4113742A2B14BD25926B49C649155F267E60D3814B4C0CC84250E46F0083"},
  };
  for (const auto& c : cases) {
    const auto signature = key.sign_es256(as_bytes(c.message));
    ASSERT_TRUE(signature) << signature.error();
    EXPECT_EQ(std::vector<std::uint8_t>(signature->begin(), signature->end()), hex_bytes(c.r_s)) << c.message;
    EXPECT_TRUE(testing::verify_es256(key.public_point(), as_bytes(c.message), *signature));
  }
}

// Digests at and above the group order, and the extreme keys, through the signature arithmetic: each
// signature must satisfy the verifier that the Wycheproof vectors hold to account.
TEST(SignEs256, SignsEveryDigestWithEveryKey) {
  // The smallest and the largest valid scalar, with an ordinary one between them.
  const std::string_view scalars[] = {"0000000000000000000000000000000000000000000000000000000000000001",
                                      testing::kRfc6979Scalar,
                                      "FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632550"};
  // ECDSA works with the digest modulo n, so n acts like 0 and n + 1 like 1. The row of F digits
  // is the largest 32-byte value, and the last row is an ordinary digest below n.
  const std::string_view digests[] = {
      "0000000000000000000000000000000000000000000000000000000000000000",
      "0000000000000000000000000000000000000000000000000000000000000001",
      kGroupOrder,
      "FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632552",
      "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
      "5E884898DA28047151D0E56F8DC6292773603D0D6AABBDD62A11EF721D1542D8",
  };
  for (const auto scalar_hex : scalars) {
    const auto scalar = hex_bytes(scalar_hex);
    // The fixed-length span does not check the vector, so each scalar and digest in the tables has
    // to be exactly 64 hex digits.
    const auto point = p256_public_point(std::span<const std::uint8_t, 32>(scalar.data(), 32));
    ASSERT_TRUE(point) << point.error();
    for (const auto digest_hex : digests) {
      const auto digest = hex_bytes(digest_hex);
      const auto signature = p256_sign_digest(std::span<const std::uint8_t, 32>(scalar.data(), 32),
                                              std::span<const std::uint8_t, 32>(digest.data(), 32));
      ASSERT_TRUE(signature) << signature.error();
      // The digest goes to the verifier as it is; the message form would hash it once more and
      // check something else.
      EXPECT_TRUE(testing::verify_es256_digest(*point, digest, *signature))
          << scalar_hex << " " << digest_hex;
    }
  }
}

// Copies share one key; signing from several threads at once gives valid, identical signatures.
TEST(SignEs256, CopiesSignConcurrently) {
  const auto key = key_from_hex(testing::kRfc6979Scalar);
  const auto expected = *key.sign_es256(as_bytes("sample"));
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t) {
    // Each thread holds its own copy of the key, while the expected signature and the counter are
    // shared by reference. They stay valid because the threads are joined before the test returns.
    threads.emplace_back([copy = key, &expected, &mismatches] {
      for (int i = 0; i < 10; ++i) {
        const auto signature = copy.sign_es256(as_bytes("sample"));
        // A failed signature counts as a mismatch too. The counter is atomic because four threads
        // may raise it at once, and it is read only after the joins.
        if (!signature || *signature != expected) ++mismatches;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace velkora::dpop
