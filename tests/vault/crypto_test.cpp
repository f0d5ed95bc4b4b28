/*
 * Checks the wrappers for HKDF, ChaCha20-Poly1305 and scrypt against published test vectors. The
 * JSON-driven tests filter the cases down to those the format can use, decode the hex fields, run
 * the wrapper and count what they compared. The minimum counts at the end make a test fail if a
 * changed file or filter would leave it with almost nothing to check.
 */
#include "vault/crypto.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/result_matchers.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault::crypto {
namespace {

using testing::from_hex;
using testing::to_hex;

nlohmann::json wycheproof(const std::string& name) {
  std::ifstream in(std::string(VELKORA_TEST_DATA_DIR) + "/wycheproof/" + name);
  // If the file cannot be opened, parse throws on the empty stream and the calling test fails,
  // instead of passing with no cases.
  return nlohmann::json::parse(in);
}

// The format only takes 32 bytes; HKDF output is a prefix of any longer output, so every valid case applies.
TEST(VaultHkdf, MatchesWycheproofVectors) {
  const nlohmann::json vectors = wycheproof("hkdf_sha256_test.json");
  int checked = 0;
  for (const auto& group : vectors["testGroups"]) {
    for (const auto& test : group["tests"]) {
      if (test["result"] != "valid") continue;
      const auto okm = from_hex(test["okm"].get<std::string>());
      // A 42-byte expected output is compared over its first 32 bytes, a 20-byte one over all 20.
      const std::size_t compared = std::min<std::size_t>(okm.size(), 32);
      const base::SecretArray<32> out =
          hkdf_sha256(from_hex(test["ikm"].get<std::string>()), from_hex(test["salt"].get<std::string>()),
                      from_hex(test["info"].get<std::string>()));
      EXPECT_EQ(to_hex(std::span(out.bytes).first(compared)), to_hex(std::span(okm).first(compared)))
          << "tcId " << test["tcId"];
      ++checked;
    }
  }
  EXPECT_GT(checked, 80);
}

// Cases without associated data (the format uses none): seal must give ct || tag, open must give the
// message back, and a changed tag or ciphertext must be refused.
TEST(VaultChaCha20Poly1305, MatchesWycheproofVectors) {
  const nlohmann::json vectors = wycheproof("chacha20_poly1305_test.json");
  int checked = 0;
  for (const auto& group : vectors["testGroups"]) {
    // These sizes are in bits: a 12-byte nonce and a 16-byte tag. The fixed-size nonce span below
    // relies on this filter, since it takes 12 bytes without looking at the vector's length.
    if (group["ivSize"] != 96 || group["tagSize"] != 128) continue;
    for (const auto& test : group["tests"]) {
      if (test["result"] != "valid" || !test["aad"].get<std::string>().empty()) continue;
      const auto key = from_hex(test["key"].get<std::string>());
      const auto iv = from_hex(test["iv"].get<std::string>());
      const auto msg = from_hex(test["msg"].get<std::string>());
      const std::string sealed_hex = test["ct"].get<std::string>() + test["tag"].get<std::string>();
      const std::span<const std::uint8_t, 32> key_span(key.data(), 32);
      const std::span<const std::uint8_t, 12> iv_span(iv.data(), 12);

      // The caller supplies the room: sealing writes the ciphertext and then the tag, so the
      // buffer is 16 bytes longer than the message.
      std::vector<std::uint8_t> sealed(msg.size() + kAeadTagSize);
      aead_seal(key_span, iv_span, msg, sealed.data());
      EXPECT_EQ(to_hex(sealed), sealed_hex) << "tcId " << test["tcId"];

      std::vector<std::uint8_t> opened(msg.size());
      EXPECT_TRUE(aead_open(key_span, iv_span, sealed, opened.data())) << "tcId " << test["tcId"];
      // Compared before the tampering loop, which passes the same buffer as output again.
      EXPECT_EQ(opened, msg);
      // Index 0 is the first ciphertext byte, or the first tag byte when the message is empty; the
      // last index lies in the tag.
      for (const std::size_t flip : {std::size_t{0}, sealed.size() - 1}) {
        auto tampered = sealed;
        tampered[flip] ^= 0x01;
        EXPECT_FALSE(aead_open(key_span, iv_span, tampered, opened.data())) << "tcId " << test["tcId"];
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}

TEST(VaultChaCha20Poly1305, RefusesInputShorterThanTag) {
  const std::array<std::uint8_t, 32> key{};
  const std::array<std::uint8_t, 12> nonce{};
  // One byte short of a tag, so there is no message length it could stand for.
  const std::array<std::uint8_t, 15> short_input{};
  std::uint8_t out[1];
  EXPECT_FALSE(aead_open(key, nonce, short_input, out));
}

// RFC 7914 section 12, which also pins which argument is the passphrase and which the salt.
TEST(VaultScrypt, MatchesRfc7914Vectors) {
  const Result<base::SecretBytes> key =
      scrypt(testing::bytes_of("password"), testing::bytes_of("NaCl"), 10, 8, 16);
  ASSERT_THAT(key, IsOk());
  // The RFC lists 64 bytes for this vector and these are its first 32; scrypt ends in PBKDF2,
  // whose shorter output is a prefix of the longer. The cost argument 10 is a base-2 logarithm,
  // standing for the RFC's N = 1024.
  EXPECT_EQ(to_hex(*key), "fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b373162");
}

}  // namespace
}  // namespace velkora::vault::crypto
