/*
 * Tests saving, loading and clearing the desktop session, which is spread over a keychain secret,
 * an encrypted vault file and a marker file. The tests drive these operations through a shared
 * state, and swap in a fresh state to play a new run of the program. Results are checked from
 * outside: the snapshot is decrypted again with a key computed here, and the in-memory keychain
 * counts its reads and writes. Later tests add faults in the keychain, the files and the lock, and
 * finally use several threads at once.
 */
#include "auth/session_vault.hpp"

#include <gtest/gtest.h>
#include <sodium.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/os_error.hpp"
#include "memory_keychain.hpp"
#include "support/failing_file_system.hpp"
#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "vault/snapshot_file.hpp"

namespace velkora::auth {
namespace {

namespace fs = std::filesystem;
using testing::MemoryKeychain;

const std::string kService = "com.velkora.desktop";
const std::string kAccount = "stronghold-auth-v2";

// Fills the key with consecutive values, so seed 1 gives 1 to 32. Different seeds give different
// keys, which lets a test tell whose key it got.
std::array<std::uint8_t, 32> key_bytes(std::uint8_t seed) {
  std::array<std::uint8_t, 32> key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + i);
  return key;
}

// A file that cannot be opened reads as an empty string.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string text_of(const base::SecretBytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The vault key computed apart from the code under test: SHA-256 of the secret's bytes.
std::array<std::uint8_t, 32> vault_key_of(const std::string& secret) {
  std::array<std::uint8_t, 32> key{};
  crypto_hash_sha256(key.data(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  return key;
}

class SessionVaultTest : public ::testing::Test {
 protected:
  // Runs before each test, so state_ begins with no vault open.
  void SetUp() override { state_ = new_process_state(); }

  // The state a new run of the program starts with: same files, nothing open.
  DesktopAuthState new_process_state() {
    Result<DesktopAuthState> state = initialize_in(root_.path());
    if (!state) throw std::runtime_error(state.error());
    return std::move(*state);
  }

  // The fallback text makes a comparison fail readably when the item is missing.
  std::string secret() const { return keychain_.content(kService, kAccount).value_or("<no item>"); }

  // The snapshot as written, decrypted with the key of the keychain's secret.
  vault::SnapshotState on_disk() {
    // Goes by the file and the keychain's current secret, not by the open vault, so it shows what
    // was really written. It throws when the keychain no longer holds the secret the file was made
    // with.
    const auto key = vault_key_of(secret());
    Result<vault::SnapshotState> snapshot = vault::read_snapshot(state_.vault_path, key);
    if (!snapshot) throw std::runtime_error(snapshot.error());
    return std::move(*snapshot);
  }

  std::map<std::string, std::string> records_on_disk() {
    const vault::SnapshotState snapshot = on_disk();
    // An expectation does not leave the function, so the empty case still needs its own return
    // below.
    EXPECT_EQ(snapshot.clients.size(), 1u);
    std::map<std::string, std::string> records;
    if (snapshot.clients.empty()) return records;
    const vault::ClientState& client = snapshot.clients.front();
    EXPECT_EQ(client.id, vault::client_id("velkora-auth"));
    for (const auto& [name, record] : client.records) {
      // Session records are stored without an expiry.
      EXPECT_FALSE(record.expiry.has_value()) << name;
      records[name] = text_of(record.value);
    }
    return records;
  }

  Status save(const std::string& token, std::uint8_t seed) {
    return save_stored_session(state_, keychain_, token, key_bytes(seed));
  }

  // Throws on an error, so tests that expect one call load_stored_session directly.
  std::optional<StoredSession> load() {
    Result<std::optional<StoredSession>> loaded = load_stored_session(state_, keychain_);
    if (!loaded) throw std::runtime_error(loaded.error());
    return std::move(*loaded);
  }

  // The two stars pass the lock's result and its guard; what remains is a pointer that is null
  // until a vault is opened.
  bool vault_is_open() { return **state_.vault.lock() != nullptr; }

  velkora::testing::TempDir root_;
  MemoryKeychain keychain_;
  DesktopAuthState state_;
};

// The key in the form that records_on_disk returns.
std::string key_text(std::uint8_t seed) {
  const auto key = key_bytes(seed);
  return {key.begin(), key.end()};
}

TEST_F(SessionVaultTest, FirstSignInCreatesTheSecretTheSnapshotAndTheMarker) {
  ASSERT_THAT(save("refresh-1", 1), IsOk());

  EXPECT_TRUE(std::regex_match(secret(), std::regex("[A-Za-z0-9_-]{43}"))) << secret();
  std::vector<std::uint8_t> decoded(32);
  std::size_t decoded_size = 0;
  // Stricter than the pattern above: 43 characters carry 258 bits, and decoding fails if the 2
  // spare bits are set. The null end pointer makes trailing characters an error as well.
  EXPECT_EQ(sodium_base642bin(decoded.data(), decoded.size(), secret().data(), secret().size(), nullptr,
                              &decoded_size, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING),
            0);
  EXPECT_EQ(decoded_size, 32u);
  EXPECT_EQ(read_file(state_.session_marker_path), "1");
  // Comparing whole maps also rules out extra records.
  EXPECT_EQ(records_on_disk(), (std::map<std::string, std::string>{{"dpop-private-key", key_text(1)},
                                                                   {"refresh-token", "refresh-1"}}));

  // The vault stays open: a copy of the state shares it, and the keychain is not read again.
  const DesktopAuthState copy = state_;
  ASSERT_THAT(save_stored_session(copy, keychain_, "refresh-2", key_bytes(2)), IsOk());
  EXPECT_EQ(load()->refresh_token, "refresh-2");
  // The one read belongs to the first save. The lookups through secret() go around the items and
  // are not counted.
  EXPECT_EQ(keychain_.reads(), 1);

  // A later run (and a second sign-in) reuses the item and its secret.
  const std::string first_secret = secret();
  // Forgets the open vault, so the load has to go through the file and the keychain.
  state_ = new_process_state();
  const std::optional<StoredSession> stored = load();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->refresh_token, "refresh-2");
  EXPECT_EQ(std::string(stored->dpop_key.begin(), stored->dpop_key.end()), key_text(2));
  ASSERT_THAT(save("refresh-3", 3), IsOk());
  // Still the write of the first sign-in: an existing secret is read, not renewed.
  EXPECT_EQ(keychain_.writes(), 1);
  EXPECT_EQ(secret(), first_secret);
}

TEST_F(SessionVaultTest, AnExistingSecretIsUsedWhateverItsLength) {
  // This secret is 9 bytes long and not base64. The hash turns any length into a 32-byte key, so
  // the secret needs no particular form.
  keychain_.put(kService, kAccount, "short ✓");
  ASSERT_THAT(save("refresh-1", 1), IsOk());
  EXPECT_EQ(secret(), "short ✓");
  EXPECT_EQ(keychain_.writes(), 0);
  EXPECT_EQ(records_on_disk().at("refresh-token"), "refresh-1");  // decrypts with SHA-256 of "short ✓"
}

TEST_F(SessionVaultTest, WithoutBothFilesLoadFindsNothingAndTouchesNothing) {
  EXPECT_FALSE(load().has_value());
  ASSERT_THAT(clear_stored_session(state_, keychain_), IsOk());
  // The files are looked for before the keychain is asked, so a run without a session leaves the
  // keychain alone.
  EXPECT_EQ(keychain_.reads(), 0);
  EXPECT_FALSE(vault_is_open());
  EXPECT_FALSE(fs::exists(state_.vault_path));
}

TEST_F(SessionVaultTest, MarkerRemovedByHandHidesTheSessionUntilTheNextSave) {
  ASSERT_THAT(save("refresh-1", 1), IsOk());
  fs::remove(state_.session_marker_path);
  const std::string snapshot = read_file(state_.vault_path);

  // The vault is still open with its records in memory, yet the missing marker alone is enough to
  // hide them.
  EXPECT_FALSE(load().has_value());
  ASSERT_THAT(clear_stored_session(state_, keychain_), IsOk());
  EXPECT_EQ(read_file(state_.vault_path), snapshot);  // clear did nothing: the records stay
  EXPECT_EQ(records_on_disk().size(), 2u);

  // A new run does not even open the vault for it.
  state_ = new_process_state();
  EXPECT_FALSE(load().has_value());
  // The single read is from the first save; the new run stopped at the missing marker.
  EXPECT_EQ(keychain_.reads(), 1);

  ASSERT_THAT(save("refresh-2", 2), IsOk());
  // The save replaces the hidden records and writes the marker again.
  EXPECT_EQ(records_on_disk().at("refresh-token"), "refresh-2");
  EXPECT_EQ(load()->refresh_token, "refresh-2");
}

TEST_F(SessionVaultTest, VaultRemovedByHandHidesTheSessionAndTheNextSaveWritesItAgain) {
  ASSERT_THAT(save("refresh-1", 1), IsOk());
  fs::remove(state_.vault_path);
  // As with the marker, a missing file counts more than the records still in memory.
  EXPECT_FALSE(load().has_value());
  ASSERT_TRUE(save("refresh-2", 2).ok());  // the open vault writes what it holds
  EXPECT_EQ(load()->refresh_token, "refresh-2");

  // In a new run the store starts empty, with a new creation time.
  const vault::Timestamp created = on_disk().clients.front().created_at;
  fs::remove(state_.vault_path);
  state_ = new_process_state();
  EXPECT_FALSE(load().has_value());
  ::usleep(2000);
  // The short pause above separates the creation times, since the last check needs a strictly
  // later one. With neither a file nor an open vault, this save has to build a new store.
  ASSERT_THAT(save("refresh-3", 3), IsOk());
  EXPECT_EQ(records_on_disk(), (std::map<std::string, std::string>{{"dpop-private-key", key_text(3)},
                                                                   {"refresh-token", "refresh-3"}}));
  EXPECT_GT(on_disk().clients.front().created_at, created);
}

TEST_F(SessionVaultTest, ClearDeletesTheRecordsKeepsTheSnapshotAndRemovesTheMarker) {
  ASSERT_THAT(save("refresh-1", 1), IsOk());
  const vault::Timestamp created = on_disk().clients.front().created_at;
  ASSERT_THAT(clear_stored_session(state_, keychain_), IsOk());
  EXPECT_FALSE(fs::exists(state_.session_marker_path));
  EXPECT_TRUE(records_on_disk().empty());
  // Clearing empties the client but does not recreate it, so its creation time survives.
  EXPECT_EQ(on_disk().clients.front().created_at, created);
  EXPECT_FALSE(load().has_value());

  state_ = new_process_state();
  ASSERT_THAT(save("refresh-2", 2), IsOk());
  EXPECT_EQ(load()->refresh_token, "refresh-2");
  // The new run loaded the emptied snapshot and went on with the same client.
  EXPECT_EQ(on_disk().clients.front().created_at, created);
}

TEST_F(SessionVaultTest, ASessionWithOneRecordMissingIsNotStored) {
  for (const std::string_view missing : {kRefreshTokenRecord, kDpopKeyRecord}) {
    // Each round saves again, which puts back the record that the previous round removed.
    ASSERT_THAT(save("refresh-1", 1), IsOk());
    {
      // The block ends the access before load is called, because load needs the same vault lock.
      Result<VaultAccess> access = open_stronghold(state_, keychain_);
      ASSERT_THAT(access, IsOk());
      ASSERT_THAT((*stronghold_client(***access))->remove(missing), IsOk());
    }
    // A token without its key, or a key without its token, is treated as no session and not as an
    // error.
    EXPECT_FALSE(load().has_value()) << missing;
  }
}

TEST_F(SessionVaultTest, AKeyRecordOfAnyLengthIsHandedOnAsStored) {
  ASSERT_THAT(save("refresh-1", 1), IsOk());
  {
    Result<VaultAccess> access = open_stronghold(state_, keychain_);
    ASSERT_THAT(access, IsOk());
    // Loading does not check the length of the key. Whether the bytes make a usable key is decided
    // when the signing key is built from them.
    const std::array<std::uint8_t, 5> short_key{1, 2, 3, 4, 5};
    ASSERT_THAT((*stronghold_client(***access))->insert(kDpopKeyRecord, short_key), IsOk());
  }
  EXPECT_EQ(load()->dpop_key, (base::SecretBytes{1, 2, 3, 4, 5}));
}

// Whether kept or built, the key is always the one of the record given; clearing the session drops it.
TEST_F(SessionVaultTest, TheKeptSigningKeyFollowsTheKeyRecord) {
  const auto record = [](std::uint8_t seed) {
    const auto key = key_bytes(seed);
    return std::vector<std::uint8_t>(key.begin(), key.end());
  };
  // These are the bytes 1 to 31, that is record(0) without its leading zero. Read as big-endian
  // numbers the two are equal, but they are different records.
  std::vector<std::uint8_t> zero_led_short = record(0);
  zero_led_short.erase(zero_led_short.begin());
  // The order matters: a repeat can use the kept key, a change must replace it, and the return to
  // record(1) must not find the key of record(2).
  const std::vector<std::uint8_t> records[] = {record(1), record(1),      record(2),
                                               record(1), zero_led_short, record(0)};
  for (const auto& bytes : records) {
    const Result<dpop::SigningKey> key = stored_signing_key(state_, bytes);
    ASSERT_THAT(key, IsOk());
    // The expected point comes from a key built afresh from the same bytes, so a stale kept key
    // would show.
    EXPECT_EQ(key->public_point().x, dpop::signing_key_from_bytes(bytes)->public_point().x);
    EXPECT_TRUE((**state_.stored_key.lock())->holds(bytes));
  }
  // Zero is not a valid private key. The failed attempt must leave the last good key in place.
  const std::vector<std::uint8_t> invalid(32, 0);
  EXPECT_EQ(stored_signing_key(state_, invalid).error(), "Stored DPoP key is invalid");
  EXPECT_TRUE((**state_.stored_key.lock())->holds(record(0)));

  // No session was saved in this test, so there are no files to clear, and the kept key must be
  // dropped all the same.
  ASSERT_THAT(clear_stored_session(state_, keychain_), IsOk());
  EXPECT_FALSE(state_.stored_key.lock().value()->has_value());
}

TEST_F(SessionVaultTest, ARefreshTokenMustBeUtf8) {
  const struct {
    std::string token;
    bool valid;
  } cases[] = {
      {"", true},
      {"tök€n 𝄞", true},
      {std::string("a\0b", 3), true},  // NUL is UTF-8
      {"\xff", false},
      {"ab\xc3", false},            // truncated sequence
      {"\xc0\xaf", false},          // overlong "/"
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
      {std::string("ok\0\xff", 4), false},
  };
  for (const auto& c : cases) {
    // Saving accepts arbitrary bytes; the check comes on loading. A bad token does not block the
    // next round, whose save overwrites it.
    ASSERT_THAT(save(c.token, 1), IsOk());
    Result<std::optional<StoredSession>> loaded = load_stored_session(state_, keychain_);
    if (c.valid) {
      ASSERT_THAT(loaded, IsOk());
      EXPECT_EQ(loaded->value().refresh_token, c.token);
    } else {
      ASSERT_THAT(loaded, IsErrorWith("Stored refresh token is invalid")) << c.token;
    }
  }
}

// Files for load to find, so that it reaches the keychain.
void plant_session_files(const DesktopAuthState& state) {
  // These bytes are no snapshot, so they serve only where the keychain fails first.
  std::ofstream(state.vault_path) << "not read before the keychain";
  std::ofstream(state.session_marker_path) << "1";
}

TEST_F(SessionVaultTest, KeychainFailuresAreReportedAndRetriedByTheNextOpening) {
  using Fault = std::optional<std::string> MemoryKeychain::Faults::*;
  // Member pointers let one loop set a different fault in each round.
  const struct {
    Fault fault;
    std::string message;
  } cases[] = {
      {&MemoryKeychain::Faults::open, "Failed to open OS credential storage: keychain fault"},
      {&MemoryKeychain::Faults::read, "Failed to read OS credential storage: keychain fault"},
      {&MemoryKeychain::Faults::write, "Failed to initialize OS credential storage: keychain fault"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Removes the directory itself too; the next line creates it again.
    fs::remove_all(root_.path());
    state_ = new_process_state();
    // Assigning a new keychain drops its items, counters and faults together.
    keychain_ = MemoryKeychain();
    keychain_.faults.*c.fault = "keychain fault";

    EXPECT_EQ(save("refresh-1", 1).error(), c.message);
    // The secret is needed before anything is written, so a keychain failure leaves no files.
    EXPECT_FALSE(fs::exists(state_.vault_path));
    EXPECT_FALSE(fs::exists(state_.session_marker_path));
    plant_session_files(state_);
    // The message is the same as for save even in the write case, so loading and clearing also try
    // to create a missing secret.
    EXPECT_EQ(load_stored_session(state_, keychain_).error(), c.message);
    EXPECT_EQ(clear_stored_session(state_, keychain_).error(), c.message);
    EXPECT_FALSE(vault_is_open());
    EXPECT_FALSE(keychain_.content(kService, kAccount).has_value());

    // The planted text has to go, so that the save starts with an empty store.
    fs::remove(state_.vault_path);
    keychain_.faults = {};
    // Uses the same state as the failed calls, which shows that a failure is not remembered.
    ASSERT_THAT(save("refresh-1", 1), IsOk());
    EXPECT_EQ(load()->refresh_token, "refresh-1");
  }
}

TEST_F(SessionVaultTest, AnItemThatIsNotTextFailsEveryOpeningAndIsNeverReplaced) {
  const std::string content = "\xff\xfe not text";
  keychain_.put(kService, kAccount, content);
  // The second attempt shows that the first neither cached its failure nor replaced the item.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(save("refresh-1", 1).error(),
              "Failed to read OS credential storage: content is not UTF-8 text");
  }
  plant_session_files(state_);
  EXPECT_EQ(load_stored_session(state_, keychain_).error(),
            "Failed to read OS credential storage: content is not UTF-8 text");
  // Two saves and one load make three reads, one for each opening.
  EXPECT_EQ(keychain_.reads(), 3);
  EXPECT_EQ(keychain_.writes(), 0);
  EXPECT_EQ(keychain_.content(kService, kAccount), content);
}

TEST_F(SessionVaultTest, ASnapshotUnderAnotherKeyFailsEveryOpeningAndStaysOnDisk) {
  ASSERT_THAT(save("refresh-1", 1), IsOk());
  const std::string snapshot = read_file(state_.vault_path);
  keychain_ = MemoryKeychain();  // the item was removed and will be made again with a new secret
  state_ = new_process_state();
  // The first load creates a new secret and the second reads it back. Neither fits the snapshot,
  // which was encrypted under the old one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Result<std::optional<StoredSession>> loaded = load_stored_session(state_, keychain_);
    ASSERT_FALSE(loaded.ok());
    const std::string prefix = "Failed to initialize desktop credential vault: ";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The size check then asks for a cause after it.
    EXPECT_EQ(loaded.error().rfind(prefix, 0), 0u) << loaded.error();
    EXPECT_GT(loaded.error().size(), prefix.size());
    EXPECT_FALSE(vault_is_open());
  }
  EXPECT_EQ(keychain_.reads(), 2);
  // Loading must not touch a vault it cannot decrypt, since the old secret might come back.
  EXPECT_EQ(read_file(state_.vault_path), snapshot);
}

TEST_F(SessionVaultTest, ANewSignInKeepsAnUnreadableVaultAsideAndStartsAnew) {
  ASSERT_THAT(save("refresh-1", 1), IsOk());
  const std::string snapshot = read_file(state_.vault_path);
  keychain_ = MemoryKeychain();  // the keyring was reset
  state_ = new_process_state();
  ASSERT_FALSE(load_stored_session(state_, keychain_).ok());

  // Unlike a load, a sign-in brings a new session to store, so it moves the old vault out of the
  // way.
  ASSERT_THAT(save("refresh-2", 2), IsOk());
  // The state records where the old vault went.
  const fs::path aside = state_.unreadable_vault.lock().value()->value();
  EXPECT_EQ(aside.parent_path(), state_.vault_path.parent_path());
  EXPECT_TRUE(
      std::regex_match(aside.filename().string(), std::regex(R"(auth-v2\.stronghold\.unreadable-\d+)")))
      << aside;
  EXPECT_EQ(read_file(aside), snapshot) << "the earlier vault is kept as it was";
  EXPECT_EQ(load()->refresh_token, "refresh-2");
  // Reading again in a new run shows that the new vault on disk fits the new secret.
  state_ = new_process_state();
  EXPECT_EQ(load()->refresh_token, "refresh-2");

  // A vault that cannot be read for the moment (here: not a file) is no unreadable snapshot; it stays.
  state_ = new_process_state();
  keychain_ = MemoryKeychain();
  fs::remove(state_.vault_path);
  // A directory makes the reading itself fail, which says nothing about the content, so nothing
  // may be set aside.
  fs::create_directory(state_.vault_path);
  EXPECT_FALSE(save("refresh-3", 3).ok());
  EXPECT_TRUE(fs::is_directory(state_.vault_path));
  EXPECT_FALSE(state_.unreadable_vault.lock().value()->has_value());
}

TEST_F(SessionVaultTest, ASaveThatFailsBeforeTheMarkerLeavesNoStoredSession) {
  {  // the snapshot cannot be written
    // The copy has its own path but shares the cells of state_. Its parent directory "missing"
    // does not exist, so the snapshot cannot be written.
    DesktopAuthState broken = state_;
    broken.vault_path = root_ / "missing" / "auth-v2.stronghold";
    const Status saved = save_stored_session(broken, keychain_, "refresh-1", key_bytes(1));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().rfind("Failed to save desktop credential vault: ", 0), 0u) << saved.error();
    EXPECT_FALSE(fs::exists(state_.session_marker_path));
  }
  // The failed save may have left a vault open in the shared cell, so the second case needs a new
  // state.
  state_ = new_process_state();
  // Opening a directory for writing fails with EISDIR.
  fs::create_directory(state_.session_marker_path);  // the marker cannot be written
  EXPECT_EQ(save("refresh-1", 1).error(),
            "Failed to mark the desktop session as stored: " + base::os_error_text(EISDIR));
  // The vault is written before the marker, so it exists although the save failed. Without a
  // marker file it does not count as a session.
  EXPECT_TRUE(fs::is_regular_file(state_.vault_path));
  EXPECT_FALSE(load().has_value());
}

// A new session is saved over an old one, and the write fails or the machine stops at each of its steps. The
// next run finds the old session or the new one, whole.
TEST_F(SessionVaultTest, AnInterruptedSaveLeavesTheOldOrTheNewSession) {
  using velkora::testing::FailingFileSystem;
  std::size_t steps = 0;
  {
    ASSERT_THAT(save("refresh-old", 1), IsOk());
    // The counted save starts with no vault open, as the failing saves below do, so that both go
    // through the same steps.
    state_ = new_process_state();
    FailingFileSystem counting;
    // The state only points to the file system, so it must be replaced before it is used after
    // this block.
    state_.file_system = &counting;
    ASSERT_THAT(save("refresh-new", 2), IsOk());
    steps = counting.calls();
  }
  for (const FailingFileSystem::Mode mode : {FailingFileSystem::Mode::fail, FailingFileSystem::Mode::stop}) {
    // Fails one step per round, from the first to the last that was counted.
    for (std::size_t step = 0; step < steps; ++step) {
      const std::string name = std::string(mode == FailingFileSystem::Mode::fail ? "fail" : "stop") + " at " +
                               std::to_string(step);
      // Removes what the last round left, so each round starts from the old session alone. The
      // secret stays in the keychain.
      fs::remove(state_.vault_path);
      state_ = new_process_state();
      ASSERT_THAT(save("refresh-old", 1), IsOk()) << name;

      state_ = new_process_state();
      FailingFileSystem failing(step, mode);
      state_.file_system = &failing;
      EXPECT_FALSE(save("refresh-new", 2).ok()) << name;

      // Lets go of the failing file system and of the memory of the interrupted save, so the load
      // sees just the files.
      state_ = new_process_state();
      Result<std::optional<StoredSession>> loaded = load_stored_session(state_, keychain_);
      ASSERT_THAT(loaded, IsOk()) << name << ": " << loaded.error();
      ASSERT_TRUE(loaded->has_value()) << name;
      const std::string token = (*loaded)->refresh_token;
      const std::string key((*loaded)->dpop_key.begin(), (*loaded)->dpop_key.end());
      // Token and key must come from the same save; a new token with the old key would be a torn
      // session.
      EXPECT_TRUE((token == "refresh-old" && key == key_text(1)) ||
                  (token == "refresh-new" && key == key_text(2)))
          << name << ": " << token;
    }
  }
}

TEST_F(SessionVaultTest, APoisonedVaultLockFailsEveryOperation) {
  ASSERT_THAT(save("refresh-1", 1), IsOk());
  // The exception destroys the guard while unwinding, and that marks the lock as poisoned for
  // later users.
  EXPECT_THROW(
      {
        auto access = state_.vault.lock();
        throw std::runtime_error("fault while holding the vault");
      },
      std::runtime_error);
  EXPECT_EQ(open_stronghold(state_, keychain_).error(), "Credential vault lock failed");
  EXPECT_EQ(load_stored_session(state_, keychain_).error(), "Credential vault lock failed");
  EXPECT_EQ(save("refresh-2", 2).error(), "Credential vault lock failed");
  EXPECT_EQ(clear_stored_session(state_, keychain_).error(), "Credential vault lock failed");
  // Clearing failed at the lock, so it must not have removed the marker.
  EXPECT_TRUE(fs::exists(state_.session_marker_path));
}

TEST_F(SessionVaultTest, ConcurrentSavesAndLoadsNeverMixTwoSessions) {
  // The readers count a missing session as a mismatch, so one must exist before they start.
  ASSERT_THAT(save("refresh-0", 0), IsOk());
  std::atomic<bool> done{false};
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int writer = 0; writer < 2; ++writer) {
    threads.emplace_back([&, writer] {
      for (int i = 1; i <= 10; ++i) {
        // The writers use the seeds 1 to 10 and 101 to 110, so no two saves share a token or a
        // key.
        const auto seed = static_cast<std::uint8_t>(writer * 100 + i);
        if (!save_stored_session(state_, keychain_, "refresh-" + std::to_string(seed), key_bytes(seed))) {
          // Failed saves go into the same counter, which the main thread checks at the end.
          ++mismatches;
        }
      }
    });
  }
  for (int reader = 0; reader < 2; ++reader) {
    threads.emplace_back([&] {
      while (!done) {
        Result<std::optional<StoredSession>> loaded = load_stored_session(state_, keychain_);
        if (!loaded || !loaded->has_value()) {
          ++mismatches;
          continue;
        }
        const StoredSession& session = **loaded;
        // The token names the seed of its key: "refresh-105" must come with the bytes 105 to 136.
        const int seed = std::stoi(session.refresh_token.substr(std::string("refresh-").size()));
        const auto expected = key_bytes(static_cast<std::uint8_t>(seed));
        if (!std::equal(expected.begin(), expected.end(), session.dpop_key.begin(), session.dpop_key.end())) {
          ++mismatches;
        }
      }
    });
  }
  // The first two threads are the writers. They are joined before done is set, because the readers
  // loop until then and joining them first would never return.
  threads[0].join();
  threads[1].join();
  done = true;
  threads[2].join();
  threads[3].join();
  EXPECT_EQ(mismatches, 0);
  // The first save opened the vault, and the threads shared it without asking the keychain again.
  EXPECT_EQ(keychain_.reads(), 1);
}

}  // namespace
}  // namespace velkora::auth
