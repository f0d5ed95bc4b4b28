/*
 * Exercises the passphrase-encrypted age file as a whole and its header parser alone. Files are
 * laid out as a text header, a 16-byte nonce, then chunks that carry a 16-byte tag, and the tests
 * use those sizes to aim at a particular byte. The error text matters as much as the refusal: it
 * shows whether decryption stopped at the header form, the unwrapping of the file key, the header
 * MAC or a payload chunk. Work factors of 0 and 1 keep the key derivation cheap wherever real
 * encryption runs.
 */
#include "vault/age_scrypt.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/result_matchers.hpp"
#include "vault/stream.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault::age {
namespace {

using testing::bytes_of;
using testing::vector_of;

std::vector<std::uint8_t> random_bytes(std::size_t size, unsigned seed) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::vector<std::uint8_t> out(size);
  for (auto& byte : out) byte = static_cast<std::uint8_t>(random());
  return out;
}

std::string header_text(const std::vector<std::uint8_t>& file, const ScryptHeader& header) {
  // Copies the first header.size bytes; the header has to come from this same file, or the range
  // could run past its end.
  return {file.begin(), file.begin() + static_cast<std::ptrdiff_t>(header.size)};
}

TEST(AgeScrypt, WritesTheFourLineHeader) {
  const Result<std::vector<std::uint8_t>> file = encrypt(bytes_of("state"), bytes_of("k"), 0);
  ASSERT_THAT(file, IsOk());
  const Result<ScryptHeader> header = parse_scrypt_header(*file);
  ASSERT_THAT(header, IsOk());
  // The sum is 22 for the version line, 10 + 22 + 3 for "-> scrypt ", the salt and " 0\n", 44 for
  // the wrapped key's line and 48 for the MAC line. It holds for a one-digit work factor only; a
  // factor of 10 would make it 150.
  EXPECT_EQ(header->size, 149u);
  EXPECT_EQ(header->work_factor, 0u);
  const std::string text = header_text(*file, *header);
  EXPECT_TRUE(text.starts_with("age-encryption.org/v1\n-> scrypt ")) << text;
  EXPECT_EQ(text.substr(32 + 22, 3), " 0\n") << text;
  EXPECT_EQ(text.substr(text.size() - 48, 4), "--- ") << text;
  // The MAC covers the header up to and including "---": 149 - 45 = 104, which leaves out the
  // space, the 43 MAC characters and the line feed.
  EXPECT_EQ(header->mac_input_size, text.size() - 45);
  // nonce, one chunk of 5 bytes and its tag
  EXPECT_EQ(file->size(), 149u + 16 + 5 + 16);
}

TEST(AgeScrypt, RoundTripsAcrossChunkBoundaries) {
  // Covers the empty input and both sides of a chunk boundary, where the choice of which chunk is
  // the last one could go wrong.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, stream::kChunkSize - 1, stream::kChunkSize,
                                 stream::kChunkSize + 1, 3 * stream::kChunkSize}) {
    const auto plaintext = random_bytes(size, 1);
    const Result<std::vector<std::uint8_t>> file = encrypt(plaintext, bytes_of("passphrase"), 1);
    ASSERT_THAT(file, IsOk());
    // Rounds up, so kChunkSize + 1 bytes need 2 chunks and exactly 3 * kChunkSize need 3, with no
    // empty one at the end. Empty input still has one chunk, consisting of its tag alone.
    const std::size_t chunks = size == 0 ? 1 : (size + stream::kChunkSize - 1) / stream::kChunkSize;
    EXPECT_EQ(file->size(), 149u + 16 + size + 16 * chunks) << size;
    const Result<base::SecretBytes> decrypted = decrypt(*file, bytes_of("passphrase"));
    ASSERT_THAT(decrypted, IsOk());
    EXPECT_EQ(vector_of(*decrypted), plaintext) << size;
  }
}

TEST(AgeScrypt, RefusesAnotherPassphraseAtTheUnwrap) {
  const Result<std::vector<std::uint8_t>> file = encrypt(bytes_of("state"), bytes_of("right"), 0);
  ASSERT_THAT(file, IsOk());
  const Result<base::SecretBytes> decrypted = decrypt(*file, bytes_of("wrong"));
  ASSERT_FALSE(decrypted.ok());
  // A different passphrase derives a different wrapping key, so the file key fails to unwrap
  // before there is any key to check the header MAC with.
  EXPECT_EQ(decrypted.error(), kUnwrapError);
}

// Header characters are replaced by another Base64 character, so the change reaches the crypto it feeds.
TEST(AgeScrypt, RefusesEveryChangedPart) {
  // A full chunk plus 100 bytes gives two chunks, so the errors can be told apart by chunk number.
  const auto plaintext = random_bytes(stream::kChunkSize + 100, 2);
  const Result<std::vector<std::uint8_t>> file = encrypt(plaintext, bytes_of("k"), 0);
  ASSERT_THAT(file, IsOk());
  const std::size_t first_chunk = 149 + 16;
  const std::size_t second_chunk = first_chunk + stream::kChunkSize + 16;
  struct Case {
    const char* part;
    std::size_t offset;
    // Compared as a prefix; the space after the chunk number stops "chunk 1 " from matching a
    // chunk 10.
    std::string_view error_start;
  };
  // The salt feeds the wrapping key, so changing it fails at the unwrap. The nonce feeds the
  // payload key, so changing it first shows at chunk 0. Offset second_chunk - 1 is the last byte
  // of the first chunk's tag.
  const Case cases[] = {
      {"stanza type", 30, kHeaderError},
      {"salt", 40, kUnwrapError},
      {"wrapped file key", 80, kUnwrapError},
      {"MAC", 120, kMacError},
      {"payload nonce", 150, "invalid age payload: chunk 0 "},
      {"first chunk", first_chunk + 10, "invalid age payload: chunk 0 "},
      {"first chunk's tag", second_chunk - 1, "invalid age payload: chunk 0 "},
      {"second chunk", second_chunk + 3, "invalid age payload: chunk 1 "},
      {"last tag", file->size() - 1, "invalid age payload: chunk 1 "},
  };
  for (const Case& c : cases) {
    auto tampered = *file;
    std::uint8_t& byte = tampered[c.offset];
    // Below 149 the byte becomes "A", or "B" if it was "A" already, so it does change; payload
    // bytes are binary and get one bit flipped.
    byte = c.offset < 149 ? (byte == 'A' ? 'B' : 'A') : static_cast<std::uint8_t>(byte ^ 0x04);
    const Result<base::SecretBytes> decrypted = decrypt(tampered, bytes_of("k"));
    ASSERT_FALSE(decrypted.ok()) << c.part;
    EXPECT_TRUE(decrypted.error().starts_with(c.error_start)) << c.part << ": " << decrypted.error();
  }
}

TEST(AgeScrypt, RefusesTruncatedAndExtendedPayloads) {
  const auto plaintext = random_bytes(2 * stream::kChunkSize, 3);
  const Result<std::vector<std::uint8_t>> file = encrypt(plaintext, bytes_of("k"), 0);
  ASSERT_THAT(file, IsOk());
  const std::size_t first_chunk_end = 149 + 16 + stream::kChunkSize + 16;
  // The small cuts fall inside, exactly on and just past the last tag. Cutting size -
  // first_chunk_end removes the whole second chunk and leaves an intact first one, which must
  // still be refused because it was not sealed as the last. The final two leave 8 bytes of nonce,
  // then the header alone.
  const std::size_t cuts[] = {1,
                              15,
                              16,
                              17,
                              file->size() - first_chunk_end,
                              file->size() - first_chunk_end + 16,
                              file->size() - 149 - 8,
                              file->size() - 149};
  for (const std::size_t cut : cuts) {
    const std::vector<std::uint8_t> truncated(file->begin(), file->end() - static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(decrypt(truncated, bytes_of("k")).ok()) << "cut " << cut;
  }
  // The second chunk is already full, so the extra zeros fall after it; 16 of them are as long as
  // the tag of an empty chunk.
  for (const std::size_t extra : {1, 16, 17}) {
    auto extended = *file;
    extended.insert(extended.end(), extra, 0);
    EXPECT_FALSE(decrypt(extended, bytes_of("k")).ok()) << "extra " << extra;
  }
}

TEST(AgeScrypt, HeaderFormIsExact) {
  // Unpadded Base64: 22 characters hold 16 bytes and 43 hold 32. Parsing takes no passphrase and
  // cannot verify the MAC, so only the form of these values matters here.
  const std::string salt = "rF0/NwblUHHTpgQgRpe5CQ";
  const std::string body = "gUjEymFKMVXQEKdMMHL24oYexjE3TIC0O0zGSqJ2aUY";
  const std::string mac = "IOXiQYStkoT1mvZW2tFOqZdhRVvj58egABx/sWfZQbc";
  const auto header = [&](const std::string& stanza_line, const std::string& body_line,
                          const std::string& mac_line) {
    return "age-encryption.org/v1\n" + stanza_line + "\n" + body_line + "\n" + mac_line + "\n";
  };
  const std::string good_stanza = "-> scrypt " + salt + " 10";
  const std::string good_text = header(good_stanza, body, "--- " + mac);
  const Result<ScryptHeader> good = parse_scrypt_header(bytes_of(good_text));
  ASSERT_THAT(good, IsOk());
  EXPECT_EQ(good->work_factor, 10u);

  // Each entry departs from the accepted form in one place. In the salt ending in "R", 22
  // characters carry 132 bits for 128 bits of data, and the 4 spare bits must be zero: "Q" is
  // 010000, "R" is 010001. The high-bit row needs a "/" in mac, so a replacement value must
  // contain one.
  const std::string bad[] = {
      header("-> scrypt " + salt + " 24", body, "--- " + mac),   // above the limit
      header("-> scrypt " + salt + " 100", body, "--- " + mac),  // three digits
      header("-> scrypt " + salt + " 07", body, "--- " + mac),   // leading zero
      header("-> scrypt " + salt + " ", body, "--- " + mac), header("-> scrypt " + salt, body, "--- " + mac),
      header("-> scrypt " + salt + "  1", body, "--- " + mac),
      header("-> scrypt " + salt + "A 1", body, "--- " + mac),  // salt of 23 characters
      header("-> scrypt " + salt.substr(1) + " 1", body, "--- " + mac),
      header("-> scrypt rF0/NwblUHHTpgQgRpe5CR 1", body, "--- " + mac),  // non-canonical trailing bits
      header("-> scrypt " + salt + " 1 x", body, "--- " + mac),
      header("-> X25519 " + salt + " 1", body, "--- " + mac),
      header(good_stanza, body.substr(1), "--- " + mac), header(good_stanza, body + "A", "--- " + mac),
      header(good_stanza, body + "\n", "--- " + mac),  // an extra body line
      header(good_stanza, body, "---" + mac), header(good_stanza, body, "--- " + mac + "="),
      header(good_stanza, body, "--- " + mac.substr(2)),
      header(good_stanza, body,
             "--- " + mac.substr(0, mac.find('/')) + "\xaf" + mac.substr(mac.find('/') + 1)),
      // ^ '/' with the high bit set, which libsodium's decoder alone would take for '/'.
      "age-encryption.org/v2\n" + good_stanza + "\n" + body + "\n--- " + mac + "\n",
      good_text.substr(0, good_text.size() - 1),  // no final line feed
  };
  for (const std::string& text : bad) {
    const Result<ScryptHeader> parsed = parse_scrypt_header(bytes_of(text));
    ASSERT_FALSE(parsed.ok()) << text;
    EXPECT_TRUE(parsed.error().starts_with(kHeaderError)) << parsed.error();
  }
  // The optional second argument lowers the limit: the text accepted above with factor 10 is
  // refused at 9.
  const Result<ScryptHeader> limit = parse_scrypt_header(bytes_of(good_text), 9);
  ASSERT_THAT(limit, IsErrorWith("invalid age header: scrypt work factor 10 is above the limit of 9"));
}

TEST(AgeScrypt, WorkFactorLimitIsTwentyThree) {
  EXPECT_THAT(check_work_factor(0), IsOk());
  EXPECT_THAT(check_work_factor(23), IsOk());
  const Status refused = check_work_factor(24);
  ASSERT_THAT(refused, IsErrorWith("scrypt work factor 24 is above the limit of 23"));
  // Encryption applies the limit too, so it does not write a file that the parser would refuse by
  // default.
  EXPECT_FALSE(encrypt(bytes_of("x"), bytes_of("k"), 24).ok());
}

}  // namespace
}  // namespace velkora::vault::age
