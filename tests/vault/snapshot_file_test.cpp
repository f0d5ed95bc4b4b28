/*
 * Tests the snapshot file from the state down to the bytes on disk. A state is serialised,
 * LZ4-compressed, age-encrypted and put in an envelope; the tests undo these layers one at a time,
 * damage them one at a time, and check which layer reports the error. The file tests then check
 * that a write replaces the target as a whole or leaves it alone, using resource limits, umask and
 * inode numbers. Nearly all snapshots use work factor 0 to keep scrypt cheap.
 */
#include "vault/snapshot_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>

#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "vault/age_scrypt.hpp"
#include "vault/envelope.hpp"
#include "vault/lz4_block.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault {
namespace {

using testing::from_hex;
using testing::read_file;
using velkora::testing::TempDir;

constexpr std::array<std::uint8_t, 32> kSnapshotKey{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                    23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// The creation time is fixed, so two calls with the same token give equal states; several tests
// compare against a fresh call. The key record is 64 hex digits, thus 32 bytes of 0xcc.
SnapshotState session_state(std::string_view refresh_token) {
  ClientState client;
  client.id = client_id("velkora-auth");
  client.created_at = {1'700'000'000, 123'456'789};
  client.records.emplace("refresh-token",
                         RecordState{base::secret_copy(testing::bytes_of(refresh_token)), std::nullopt});
  client.records.emplace("dpop-private-key",
                         RecordState{base::secret_copy(from_hex(std::string(64, 'c'))), std::nullopt});
  return {{std::move(client)}};
}

// ASSERT macros need a void function, so a failure is recorded with ADD_FAILURE and an empty file
// returned; the calling test goes on.
std::vector<std::uint8_t> encoded(const SnapshotState& state, unsigned work_factor = 0) {
  Result<std::vector<std::uint8_t>> file = encode_snapshot(state, kSnapshotKey, work_factor);
  if (!file) ADD_FAILURE() << file.error();
  return file ? *file : std::vector<std::uint8_t>{};
}

// A snapshot whose encryption is sound but whose plaintext is `plaintext`.
std::vector<std::uint8_t> encrypted(std::span<const std::uint8_t> plaintext) {
  Result<std::vector<std::uint8_t>> age_file = age::encrypt(plaintext, kSnapshotKey, 0);
  if (!age_file) ADD_FAILURE() << age_file.error();
  return envelope::wrap(age_file ? *age_file : std::vector<std::uint8_t>{});
}

// Folds success into the text "accepted", so that one string comparison covers both outcomes.
std::string error_of(std::span<const std::uint8_t> file, VaultKey key = kSnapshotKey) {
  const Result<SnapshotState> state = decode_snapshot(file, key);
  return state.ok() ? "accepted" : state.error();
}

TEST(SnapshotFile, RoundTripKeepsTheStateAndCreationTime) {
  TempDir dir;
  const SnapshotState state = session_state("refresh-1");
  ASSERT_THAT(write_snapshot(dir / "auth-v2.stronghold", state, kSnapshotKey, 0), IsOk());
  const Result<SnapshotState> read = read_snapshot(dir / "auth-v2.stronghold", kSnapshotKey);
  ASSERT_THAT(read, IsOk());
  EXPECT_EQ(*read, state);
  // Checked apart from the state as a whole, so the test does not depend on the state's equality
  // to notice a lost fraction of a second.
  EXPECT_EQ(read->clients[0].created_at, (Timestamp{1'700'000'000, 123'456'789}));
}

TEST(SnapshotFile, LayoutIsEnvelopeThenAge) {
  const std::vector<std::uint8_t> file = encoded(session_state("t"));
  // Five magic letters and the version 3 as two bytes, low byte first. The length of 7 keeps the
  // closing NUL in the expected string.
  EXPECT_EQ(std::string(file.begin(), file.begin() + 7), std::string("PARTI\x03\x00", 7));
  const Result<age::ScryptHeader> header = age::parse_scrypt_header(std::span(file).subspan(7));
  ASSERT_THAT(header, IsOk());
  // The sum is 22 for the version line, 10 for "-> scrypt ", 22 for the salt, 3 for the space,
  // digit and newline, 44 for the wrapped key line and 48 for the MAC line.
  EXPECT_EQ(header->size, 149u);
  // The plaintext is one raw LZ4 block of the serialised state.
  const Result<base::SecretBytes> plaintext = age::decrypt(std::span(file).subspan(7), kSnapshotKey);
  ASSERT_THAT(plaintext, IsOk());
  const Result<base::SecretBytes> serialised = lz4_block::decompress(*plaintext);
  ASSERT_THAT(serialised, IsOk());
  EXPECT_EQ(*serialised, *serialise_state(session_state("t")));
}

TEST(SnapshotFile, TwoWritesDifferInSaltNonceAndCiphertext) {
  const SnapshotState state = session_state("same");
  const std::vector<std::uint8_t> first = encoded(state);
  const std::vector<std::uint8_t> second = encoded(state);
  // The three-iterator std::equal calls below read as many bytes from the second file as from the
  // first, so the sizes must match.
  ASSERT_EQ(first.size(), second.size());
  const auto first_header = age::parse_scrypt_header(std::span(first).subspan(7));
  const auto second_header = age::parse_scrypt_header(std::span(second).subspan(7));
  ASSERT_TRUE(first_header.ok() && second_header.ok());
  EXPECT_NE(first_header->salt, second_header->salt);
  EXPECT_NE(first_header->wrapped_file_key, second_header->wrapped_file_key);
  // The 16-byte payload nonce follows the header directly, and the encrypted chunks follow the
  // nonce.
  const std::size_t nonce = 7 + first_header->size;
  EXPECT_FALSE(std::equal(first.begin() + nonce, first.begin() + nonce + 16, second.begin() + nonce));
  EXPECT_FALSE(std::equal(first.begin() + nonce + 16, first.end(), second.begin() + nonce + 16));
}

TEST(SnapshotFile, RefusesMalformedSnapshots) {
  const std::vector<std::uint8_t> good = encoded(session_state("token"));
  ASSERT_EQ(error_of(good), "accepted");
  // Works on a copy, so each damaged file differs from the good one in a single byte.
  const auto changed = [&](std::size_t offset, std::uint8_t value) {
    auto copy = good;
    copy[offset] = value;
    return copy;
  };
  std::vector<std::uint8_t> work_factor_24 = good;
  // This comes to 61, the offset of the space before the work factor. The digit at 62 is removed
  // and "24" put in its place, which makes the file one byte longer.
  const std::size_t stanza_end = 7 + 22 + 10 + 22;  // just after the salt
  work_factor_24.erase(work_factor_24.begin() + stanza_end + 1);
  const std::string twenty_four = "24";
  work_factor_24.insert(work_factor_24.begin() + stanza_end + 1, twenty_four.begin(), twenty_four.end());
  std::array<std::uint8_t, 32> other_key = kSnapshotKey;
  // One flipped bit is enough to make a different key.
  other_key[0] ^= 1;

  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string error;
  };
  // The good file has 7 envelope bytes, a 149-byte header and a 16-byte nonce, so 172 bytes end
  // just where the first chunk would begin. Setting byte 6 to 1 gives version 3 + 256 = 259. The
  // work factor case expects the limit error although the edit also spoils the MAC, so the limit
  // has to be checked first. The last three cases are soundly encrypted, so their errors must come
  // from the LZ4 decoder or the state parser.
  const Case cases[] = {
      {"empty", {}, "snapshot is too short (0 bytes)"},
      {"172 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 172),
       "snapshot is too short (172 bytes)"},
      {"another magic", changed(4, 'J'), "not a vault snapshot (bad magic)"},
      {"version 2", changed(5, 2), "unsupported snapshot version 2"},
      {"version 259", changed(6, 1), "unsupported snapshot version 259"},
      {"work factor 24", work_factor_24,
       "invalid age header: scrypt work factor 24 is above the limit of 23"},
      {"truncated tag", std::vector<std::uint8_t>(good.begin(), good.end() - 1),
       "invalid age payload: chunk 0 does not decrypt"},
      {"bad LZ4 end", encrypted(from_hex("3061")), "decompression failed: Unexpected End"},
      {"bad LZ4 offset", encrypted(from_hex("1061020010")), "decompression failed: Invalid Duplicate"},
      {"client count beyond the data", encrypted(*lz4_block::compress(from_hex("05000000000000000000"))),
       "invalid snapshot state: client count exceeds the data"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.file), c.error) << c.name;
  // The header is readable without the key, so a wrong key first shows when the file key is
  // unwrapped.
  EXPECT_EQ(error_of(good, other_key), age::kUnwrapError);
  // 173 bytes pass the size check and fail in the age layer.
  EXPECT_TRUE(error_of(std::span(good).first(173)).starts_with("invalid age payload: "))
      << error_of(std::span(good).first(173));
}

TEST(SnapshotFile, RefusesEveryFlippedBit) {
  const std::vector<std::uint8_t> good = encoded(session_state("token"));
  for (std::size_t offset = 0; offset < good.size(); ++offset) {
    // Tries the lowest and the highest bit of each byte. The work factor digit '0' becomes '1'
    // with the low bit flipped, so even that case stays cheap.
    for (const unsigned bit : {0x01u, 0x80u}) {
      auto tampered = good;
      tampered[offset] = static_cast<std::uint8_t>(tampered[offset] ^ bit);
      // Only refusal is required, since the error depends on the layer that the changed byte
      // belongs to.
      EXPECT_NE(error_of(tampered), "accepted") << "offset " << offset;
    }
  }
}

// Caps the size of files this process may write, for as long as the object lives. The limit is
// process-wide, so it also holds for any other file written meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing the process
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard limit
    // again, and the destructor would then fail to restore it.
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST(SnapshotFile, FailedWriteLeavesThePreviousSnapshot) {
  TempDir dir;
  const std::filesystem::path path = dir / "auth-v2.stronghold";
  ASSERT_THAT(write_snapshot(path, session_state("old"), kSnapshotKey, 0), IsOk());
  const std::vector<std::uint8_t> before = read_file(path);

  Status failed;
  {
    // The long token is a single run, but an LZ4 length byte covers at most 255 bytes, so it still
    // takes about 392 of them, well over the 100 bytes to spare. The block ends the limit before
    // the checks read files again.
    FileSizeLimit limit(before.size() + 100);
    failed = write_snapshot(path, session_state(std::string(100'000, 'n')), kSnapshotKey, 0);
  }
  ASSERT_FALSE(failed.ok());
  // The error names a hidden sibling in the target's folder, not the target. Its suffix is left
  // open here, so only the beginning is compared.
  EXPECT_TRUE(failed.error().starts_with("cannot write " + (dir / ".auth-v2.stronghold.").string()))
      << failed.error();
  EXPECT_TRUE(failed.error().ends_with(": File too large (os error 27)")) << failed.error();
  EXPECT_EQ(failed.kind(), ErrorKind::system);
  // Compared byte for byte: encrypting the old state again would give other bytes, so this proves
  // the file was not touched.
  EXPECT_EQ(read_file(path), before);
  // The partial sibling was removed.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
      1);
}

TEST(SnapshotFile, ReplacesTheTargetWithANewFileOfMode0666LessUmask) {
  TempDir dir;
  const std::filesystem::path path = dir / "auth-v2.stronghold";
  ASSERT_THAT(write_snapshot(path, session_state("first"), kSnapshotKey, 0), IsOk());
  struct stat first {};
  ASSERT_EQ(stat(path.c_str(), &first), 0);

  // 0666 without the bits of 027 is 0640: the group loses write access and others lose everything.
  // The umask belongs to the whole process, so it is put back before an assertion can leave the
  // test.
  const mode_t saved = umask(027);
  const Status written = write_snapshot(path, session_state("second"), kSnapshotKey, 0);
  umask(saved);
  ASSERT_THAT(written, IsOk());
  struct stat second {};
  ASSERT_EQ(stat(path.c_str(), &second), 0);
  // Another inode number shows that the path now names a new file, not the old one rewritten in
  // place.
  EXPECT_NE(first.st_ino, second.st_ino);
  EXPECT_EQ(second.st_mode & 0777, 0640u);
  EXPECT_EQ(*read_snapshot(path, kSnapshotKey), session_state("second"));
  // One entry in the folder means that no temporary sibling was left behind.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
      1);
}

TEST(SnapshotFile, ReportsFileSystemErrors) {
  TempDir dir;
  // The parent folder does not exist and the writer is expected to report that rather than create
  // it.
  const Status written =
      write_snapshot(dir / "missing" / "auth-v2.stronghold", session_state("t"), kSnapshotKey, 0);
  ASSERT_FALSE(written.ok());
  EXPECT_TRUE(written.error().starts_with("cannot create ")) << written.error();
  EXPECT_TRUE(written.error().ends_with(": No such file or directory (os error 2)")) << written.error();
  EXPECT_EQ(written.kind(), ErrorKind::system);

  // The folder itself is given as the snapshot path, which must come back as an error with the
  // system's own text and number.
  const Result<SnapshotState> read = read_snapshot(dir.path(), kSnapshotKey);
  ASSERT_THAT(read, IsErrorWith("cannot read " + dir.path().string() + ": Is a directory (os error 21)"));
}

}  // namespace
}  // namespace velkora::vault
