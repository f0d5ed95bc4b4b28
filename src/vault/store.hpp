#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "base/secret_memory.hpp"
#include "vault/snapshot_file.hpp"
#include "vault/snapshot_state.hpp"

// The encrypted secret store: named clients with key-value records, persisted as one snapshot file.
// Not synchronised: its owner serialises every call (the sign-in state holds its vault lock).
namespace velkora::vault {

// The store's password rule: the key of a snapshot is the SHA-256 digest of the password bytes as given (no
// salt, no encoding step, no iteration).
base::SecretArray<32> hash_vault_password(std::span<const std::uint8_t> password);

// The scrypt work factor of every snapshot written from now on in this process; age's default until set.
inline constexpr unsigned kDefaultWorkFactor = 18;
Status set_snapshot_work_factor(unsigned work_factor);
unsigned snapshot_work_factor();

// A client's records, each in guarded memory, write-protected but readable in place: a session load reads
// them before every signed request. Values are handed out as wiped-on-release copies.
class Client {
 public:
  using Value = std::optional<base::SecretBytes>;

  Result<Value> get(std::string_view key) const;
  // Stored without expiry; answers the value it replaced.
  Result<Value> insert(std::string_view key, std::span<const std::uint8_t> value);
  Result<Value> remove(std::string_view key);

 private:
  friend class Stronghold;
  Client() = default;
  struct Record {
    base::GuardedBytes value;
    std::optional<Timestamp> expiry;
  };

  static Result<Client> from_state(ClientState state);
  Result<ClientState> to_state() const;

  ClientId id_{};
  std::map<std::string, Record, std::less<>> records_;
  std::optional<Interval> scan_interval_;
  Timestamp created_at_;
  std::optional<Timestamp> last_scan_;
};

// One open instance of the store, bound to its snapshot path and key.
class Stronghold {
 public:
  // Reads and decrypts the snapshot when a file exists at the path; otherwise the store starts empty. Saves
  // go through `file_system`, which must outlive the store.
  static Result<Stronghold> open(std::filesystem::path snapshot_path, VaultKey key,
                                 base::FileSystem& file_system = base::system_file_system());

  // A client already in use in this instance.
  Result<Client*> get_client(std::string_view name);
  // A client from the snapshot read at open, put into use.
  Result<Client*> load_client(std::string_view name);
  // A new, empty client; refused when the name is taken.
  Result<Client*> create_client(std::string_view name);

  // Writes every client of the instance, in use or not, with the current work factor.
  Status save();

 private:
  Stronghold() = default;

  std::filesystem::path path_;
  base::FileSystem* file_system_ = nullptr;
  base::GuardedBytes key_;
  std::map<ClientId, Client> clients_;
  // By name, so that the hot get_client needs no HMAC.
  std::map<std::string, Client*, std::less<>> in_use_;
};

}  // namespace velkora::vault
