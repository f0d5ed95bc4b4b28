// The vault's age layer against an independent age implementation (npm age-encryption, run by Node).
// Its passphrases are text, so the vault key here is 32 printable ASCII bytes; it refuses work factor 0, so
// these files use 1.
#include <gtest/gtest.h>
#include <lz4.h>
#include <lz4hc.h>

#include <random>
#include <string>

#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "vault/age_scrypt.hpp"
#include "vault/envelope.hpp"
#include "vault/snapshot_file.hpp"
#include "vault/store.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault {
namespace {

using testing::read_file;
using testing::write_file;

const std::string kPassphrase = "interop-key:0123456789-ABCDEFGH!";  // the 32 key bytes

// The key is the passphrase byte for byte, so both implementations feed scrypt the same input. The
// length of 32 is fixed here and the fixture checks it against the string.
VaultKey key() { return VaultKey(reinterpret_cast<const std::uint8_t*>(kPassphrase.data()), 32); }

// The creation time is taken from the clock, so two calls need not give equal states. A test that
// compares states must keep one of them or read the file back.
SnapshotState session_state() {
  ClientState client;
  client.id = client_id("velkora-auth");
  client.created_at = Timestamp::now();
  client.records.emplace("refresh-token",
                         RecordState{base::secret_copy(testing::bytes_of("rt-interop")), std::nullopt});
  client.records.emplace("dpop-private-key",
                         RecordState{base::secret_copy(std::vector<std::uint8_t>(32, 0x5a)), std::nullopt});
  return {{std::move(client)}};
}

// The seed is fixed and std::mt19937 is fully specified by the standard, so each run gets the same
// bytes.
std::vector<std::uint8_t> noise(std::size_t size) {
  std::mt19937 random(11);
  std::vector<std::uint8_t> out(size);
  for (auto& byte : out) byte = static_cast<std::uint8_t>(random());
  return out;
}

// Skips a test when the age tool cannot run, giving the tool's reason. The temporary folder is a
// plain member, so each test starts with an empty one of its own.
class AgeInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = testing::age_tool_unavailable()) GTEST_SKIP() << *why;
    ASSERT_EQ(kPassphrase.size(), 32u);
  }
  velkora::testing::TempDir dir_;
};

TEST_F(AgeInterop, OurSnapshotDecryptsThere) {
  ASSERT_THAT(write_snapshot(dir_ / "auth-v2.stronghold", session_state(), key(), 1), IsOk());
  const std::vector<std::uint8_t> snapshot = read_file(dir_ / "auth-v2.stronghold");
  // The other implementation knows nothing of the envelope, so its bytes are cut off and only the
  // age file is handed over.
  write_file(dir_ / "age", std::span(snapshot).subspan(envelope::kSize));
  // The helper returns an error text on failure and nothing on success, hence the check that it is
  // false.
  const auto failed =
      testing::run_age_tool({"decrypt", kPassphrase, (dir_ / "age").string(), (dir_ / "out").string()});
  ASSERT_FALSE(failed) << *failed;

  // What it decrypted is an LZ4 block that liblz4 decodes into our serialised state.
  const std::vector<std::uint8_t> block = read_file(dir_ / "out");
  // The state is a few hundred bytes at most, so 4096 is ample. If it did not fit,
  // LZ4_decompress_safe would return a negative number and the check below would stop the test.
  std::vector<char> decoded(4096);
  const int size = LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), decoded.data(),
                                       static_cast<int>(block.size()), static_cast<int>(decoded.size()));
  ASSERT_GT(size, 0);
  const Result<SnapshotState> state = parse_state(
      std::span(reinterpret_cast<const std::uint8_t*>(decoded.data()), static_cast<std::size_t>(size)));
  ASSERT_THAT(state, IsOk());
  // Compared with what our own reader makes of the same file, not with a second session_state(),
  // whose creation time could differ.
  EXPECT_EQ(*state, *read_snapshot(dir_ / "auth-v2.stronghold", key()));
}

TEST_F(AgeInterop, TheirScryptFileOpensAsOurVault) {
  // The state compressed by liblz4's HC compressor, encrypted over there, wrapped in our envelope.
  const SnapshotState state = session_state();
  const base::SecretBytes serialised = *serialise_state(state);
  // LZ4_compressBound gives the worst-case block size, so the compressor cannot run out of room;
  // only the first block_size bytes are then written.
  std::vector<char> block(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(serialised.size()))));
  const int block_size =
      LZ4_compress_HC(reinterpret_cast<const char*>(serialised.data()), block.data(),
                      static_cast<int>(serialised.size()), static_cast<int>(block.size()), 9);
  write_file(dir_ / "in", std::span(reinterpret_cast<const std::uint8_t*>(block.data()),
                                    static_cast<std::size_t>(block_size)));
  const auto failed =
      testing::run_age_tool({"encrypt", kPassphrase, "1", (dir_ / "in").string(), (dir_ / "age").string()});
  ASSERT_FALSE(failed) << *failed;
  write_file(dir_ / "auth-v2.stronghold", envelope::wrap(read_file(dir_ / "age")));

  // Goes through the store rather than the snapshot reader alone, so that opening the file,
  // loading the client and fetching a record are covered as well.
  Result<Stronghold> store = Stronghold::open(dir_ / "auth-v2.stronghold", key());
  ASSERT_THAT(store, IsOk());
  Result<Client*> client = store->load_client("velkora-auth");
  ASSERT_THAT(client, IsOk());
  const Result<Client::Value> token = (*client)->get("refresh-token");
  // Two checks are needed: the call may fail, or succeed without finding a record.
  ASSERT_TRUE(token.ok() && token->has_value());
  EXPECT_EQ(std::string((*token)->begin(), (*token)->end()), "rt-interop");
  // This is the same state object that was encrypted above, so the creation time must have
  // survived too.
  EXPECT_EQ(*read_snapshot(dir_ / "auth-v2.stronghold", key()), state);
}

TEST_F(AgeInterop, MultiChunkPayloadsCrossBothWays) {
  // An age chunk holds 65,536 plaintext bytes: three full ones take 196,608 and the fourth the
  // remaining 3,392. This exercises the chunk counter and the marking of the last chunk.
  const std::vector<std::uint8_t> plaintext = noise(200'000);  // four STREAM chunks, the last one short
  const Result<std::vector<std::uint8_t>> ours = age::encrypt(plaintext, testing::bytes_of(kPassphrase), 2);
  ASSERT_THAT(ours, IsOk());
  write_file(dir_ / "ours.age", *ours);
  auto failed = testing::run_age_tool(
      {"decrypt", kPassphrase, (dir_ / "ours.age").string(), (dir_ / "ours.out").string()});
  ASSERT_FALSE(failed) << *failed;
  EXPECT_EQ(read_file(dir_ / "ours.out"), plaintext);

  write_file(dir_ / "plain", plaintext);
  failed = testing::run_age_tool(
      {"encrypt", kPassphrase, "2", (dir_ / "plain").string(), (dir_ / "theirs.age").string()});
  ASSERT_FALSE(failed) << *failed;
  // The age layer is called directly here, so neither envelope nor LZ4 is involved and the
  // plaintext can be plain noise.
  const Result<base::SecretBytes> decrypted =
      age::decrypt(read_file(dir_ / "theirs.age"), testing::bytes_of(kPassphrase));
  ASSERT_THAT(decrypted, IsOk());
  EXPECT_EQ(testing::vector_of(*decrypted), plaintext);
}

}  // namespace
}  // namespace velkora::vault
