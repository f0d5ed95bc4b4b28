/*
 * Exercises a Stronghold as a caller would: open it with a key, create or load clients, change
 * their records, save, and open again. Changes stay in memory until save, so several tests end a
 * store in an inner scope and check the outcome through a second store or by decoding the file.
 * The snapshot work factor is a process-wide setting rather than part of a store, and the fixture
 * resets it before each test.
 */
#include "vault/store.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/os_error.hpp"
#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "vault/age_scrypt.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault {
namespace {

using testing::bytes_of;
using velkora::testing::TempDir;

constexpr std::array<std::uint8_t, 32> kStoreKey{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6,
                                                 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2};

// Folds the three outcomes into one string for short comparisons: a failure gives "error: " and
// its text, a missing record "none", and a present record its bytes. A record without bytes gives
// "", which keeps it apart from a missing one.
std::string text_of(const Result<Client::Value>& value) {
  if (!value) return "error: " + value.error();
  if (!value->has_value()) return "none";
  return std::string((*value)->begin(), (*value)->end());
}

class StrongholdTest : public ::testing::Test {
 protected:
  // The work factor is the base-2 logarithm of scrypt's cost, so 0 is the cheapest and keeps the
  // saves quick. It is set again for each test because one that changes it may stop at a failed
  // ASSERT before putting it back.
  void SetUp() override { ASSERT_TRUE(set_snapshot_work_factor(0).ok()); }

  // Throws on failure because the ASSERT macros return without a value and cannot be used in a
  // function that returns one; GoogleTest reports the exception as a test failure.
  Stronghold open(VaultKey key = kStoreKey) {
    Result<Stronghold> store = Stronghold::open(path_, key);
    if (!store) throw std::runtime_error(store.error());
    return std::move(*store);
  }

  // Decodes the file without a Stronghold, so a test sees what was saved and not what a store
  // holds in memory. The file must have been written under kStoreKey.
  SnapshotState on_disk() {
    Result<SnapshotState> state = read_snapshot(path_, kStoreKey);
    if (!state) throw std::runtime_error(state.error());
    return std::move(*state);
  }

  // Must stay declared before path_, whose initialiser uses it.
  TempDir dir_;
  std::filesystem::path path_ = dir_ / "auth-v2.stronghold";
};

TEST_F(StrongholdTest, WithoutAFileTheStoreStartsEmptyAndClientsAreCreated) {
  Stronghold store = open();
  EXPECT_EQ(store.get_client("velkora-auth").error(), "client \"velkora-auth\" is not in use");
  EXPECT_EQ(store.load_client("velkora-auth").error(), "client \"velkora-auth\" is not in the snapshot");
  Result<Client*> created = store.create_client("velkora-auth");
  ASSERT_THAT(created, IsOk());
  EXPECT_EQ(store.create_client("velkora-auth").error(), "client \"velkora-auth\" already exists");
  Result<Client*> got = store.get_client("velkora-auth");
  ASSERT_THAT(got, IsOk());
  // Compares pointers: get_client must hand out the object that create_client returned, not a
  // second one.
  EXPECT_EQ(*got, *created);
  EXPECT_FALSE(std::filesystem::exists(path_));  // nothing is written before a save
}

TEST_F(StrongholdTest, RecordsAnswerWhatTheyReplaceAndRemove) {
  Stronghold store = open();
  Client& client = **store.create_client("velkora-auth");
  EXPECT_EQ(text_of(client.get("refresh-token")), "none");
  EXPECT_EQ(text_of(client.insert("refresh-token", bytes_of("first"))), "none");
  EXPECT_EQ(text_of(client.insert("refresh-token", bytes_of("second"))), "first");
  EXPECT_EQ(text_of(client.get("refresh-token")), "second");
  // An empty value is still a record: insert finds nothing to replace, and get then answers ""
  // rather than "none".
  EXPECT_EQ(text_of(client.insert("empty", {})), "none");
  EXPECT_EQ(text_of(client.get("empty")), "");
  EXPECT_EQ(text_of(client.remove("refresh-token")), "second");
  EXPECT_EQ(text_of(client.remove("refresh-token")), "none");
  EXPECT_EQ(text_of(client.get("refresh-token")), "none");
}

TEST_F(StrongholdTest, SavedRecordsAndCreationTimeSurviveReopening) {
  {
    // The scope destroys this store before the file is opened again, so the checks below depend on
    // what reached the disk.
    Stronghold store = open();
    Client& client = **store.create_client("velkora-auth");
    ASSERT_THAT(client.insert("refresh-token", bytes_of("token")), IsOk());
    ASSERT_THAT(client.insert("dpop-private-key", std::vector<std::uint8_t>(33, 0xab)), IsOk());
    ASSERT_THAT(store.save(), IsOk());
  }
  const SnapshotState first = on_disk();
  ASSERT_EQ(first.clients.size(), 1u);
  EXPECT_EQ(first.clients[0].id, client_id("velkora-auth"));
  EXPECT_EQ(first.clients[0].records.size(), 2u);
  EXPECT_FALSE(first.clients[0].records.at("refresh-token").expiry.has_value());

  Stronghold store = open();
  Result<Client*> loaded = store.load_client("velkora-auth");
  ASSERT_THAT(loaded, IsOk());
  // A loaded client counts as in use, so loading it a second time is refused.
  EXPECT_EQ(store.load_client("velkora-auth").error(), "client \"velkora-auth\" is already in use");
  EXPECT_EQ(text_of((*loaded)->get("refresh-token")), "token");
  EXPECT_EQ(text_of((*loaded)->get("dpop-private-key")), std::string(33, '\xab'));

  // A sign-out: both records deleted and the snapshot rewritten with the same client.
  ASSERT_THAT((*loaded)->remove("refresh-token"), IsOk());
  ASSERT_THAT((*loaded)->remove("dpop-private-key"), IsOk());
  ASSERT_THAT(store.save(), IsOk());
  const SnapshotState cleared = on_disk();
  // Removing the last record does not remove the client: it is saved without records and keeps its
  // first creation time.
  ASSERT_EQ(cleared.clients.size(), 1u);
  EXPECT_TRUE(cleared.clients[0].records.empty());
  EXPECT_EQ(cleared.clients[0].created_at, first.clients[0].created_at);
}

TEST_F(StrongholdTest, ClientsThatWereNotLoadedAreSavedUnchanged) {
  {
    Stronghold store = open();
    ASSERT_THAT((*store.create_client("other"))->insert("kept", bytes_of("value")), IsOk());
    ASSERT_THAT(store.create_client("velkora-auth"), IsOk());
    ASSERT_THAT(store.save(), IsOk());
  }
  {
    // This session loads one of the two clients and then rewrites the snapshot, so save has to
    // carry over "other", which was never loaded here.
    Stronghold store = open();
    ASSERT_THAT((*store.load_client("velkora-auth"))->insert("refresh-token", bytes_of("t")), IsOk());
    ASSERT_THAT(store.save(), IsOk());
  }
  Stronghold store = open();
  EXPECT_EQ(text_of((*store.load_client("other"))->get("kept")), "value");
  EXPECT_EQ(text_of((*store.load_client("velkora-auth"))->get("refresh-token")), "t");
}

TEST_F(StrongholdTest, OpeningWithAnotherKeyFails) {
  {
    Stronghold store = open();
    ASSERT_THAT(store.create_client("velkora-auth"), IsOk());
    ASSERT_THAT(store.save(), IsOk());
  }
  std::array<std::uint8_t, 32> other = kStoreKey;
  // Flips one bit of the last byte (0x02 becomes 0x82), so a key that differs this little must
  // already be refused.
  other[31] ^= 0x80;
  const Result<Stronghold> reopened = Stronghold::open(path_, other);
  ASSERT_FALSE(reopened.ok());
  EXPECT_EQ(reopened.error(), age::kUnwrapError);
}

TEST_F(StrongholdTest, AFileThatIsNoSnapshotFailsTheOpening) {
  testing::write_file(path_, std::vector<std::uint8_t>(200, 'x'));
  // The file is checked while opening, so a wrong one is reported here and not at the first
  // load_client.
  const Result<Stronghold> store = Stronghold::open(path_, kStoreKey);
  ASSERT_THAT(store, IsErrorWith("not a vault snapshot (bad magic)"));
}

TEST_F(StrongholdTest, AFailedSaveKeepsTheStoreUsable) {
  Stronghold store = open();
  ASSERT_THAT(store.create_client("velkora-auth"), IsOk());
  std::filesystem::create_directory(path_);  // the rename cannot replace a directory
  const Status failed = store.save();
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "cannot replace " + path_.string() + ": " + base::os_error_text(EISDIR));
  EXPECT_EQ(failed.kind(), ErrorKind::system);
  // Once the directory is out of the way, the same store object saves without being opened again.
  std::filesystem::remove(path_);
  EXPECT_THAT(store.save(), IsOk());
}

TEST_F(StrongholdTest, SavesUseTheProcessWideWorkFactor) {
  Stronghold store = open();
  ASSERT_THAT(store.create_client("velkora-auth"), IsOk());
  // Set after the store was opened, which shows that the factor is taken at the save and not fixed
  // by the opening.
  ASSERT_THAT(set_snapshot_work_factor(3), IsOk());
  ASSERT_THAT(store.save(), IsOk());
  std::vector<std::uint8_t> file = testing::read_file(path_);
  // The age header begins 7 bytes into the file, and its work factor tells what the save used.
  EXPECT_EQ(age::parse_scrypt_header(std::span(file).subspan(7))->work_factor, 3u);

  // One above the limit; a refused value must leave the earlier setting of 3 in place.
  const Status refused = set_snapshot_work_factor(24);
  ASSERT_THAT(refused, IsErrorWith("scrypt work factor 24 is above the limit of 23"));
  EXPECT_EQ(snapshot_work_factor(), 3u);
  ASSERT_THAT(set_snapshot_work_factor(0), IsOk());
  ASSERT_THAT(store.save(), IsOk());
  file = testing::read_file(path_);
  EXPECT_EQ(age::parse_scrypt_header(std::span(file).subspan(7))->work_factor, 0u);
}

}  // namespace
}  // namespace velkora::vault
