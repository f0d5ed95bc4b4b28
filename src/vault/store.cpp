/*
 * Holds the clients of one snapshot in memory, with record values and the key in guarded memory.
 * Stronghold::open loads the file through Client::from_state, and save() rebuilds a SnapshotState
 * through Client::to_state and writes it; changes made in between exist only in memory. clients_
 * owns each client under its hashed id, while in_use_ maps plain names to pointers into clients_,
 * so a client must be loaded or created before get_client finds it.
 */
#include "vault/store.hpp"

#include <sodium.h>

#include <atomic>
#include <system_error>
#include <utility>

#include "base/os_error.hpp"

namespace velkora::vault {

// The digest is 32 bytes long, the length a VaultKey requires.
base::SecretArray<32> hash_vault_password(std::span<const std::uint8_t> password) {
  base::SecretArray<32> digest;
  crypto_hash_sha256(digest.data(), password.data(), password.size());
  return digest;
}
namespace {

// Process-wide: every store's save() uses the value current at that moment. It is atomic so that
// it can be set while another thread reads it.
std::atomic<unsigned> g_work_factor{kDefaultWorkFactor};

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

Status set_snapshot_work_factor(unsigned work_factor) {
  // The check comes before the store, so a refused value leaves the earlier setting in force.
  VELKORA_TRY(age::check_work_factor(work_factor));
  g_work_factor.store(work_factor);
  return {};
}

unsigned snapshot_work_factor() { return g_work_factor.load(); }

Result<Client::Value> Client::get(std::string_view key) const {
  const auto found = records_.find(key);
  // A missing key is a successful result holding an empty Value; an error means that the stored
  // bytes could not be read.
  if (found == records_.end()) return Value{};
  VELKORA_ASSIGN_OR_RETURN(auto value, found->second.value.read());
  return Value{std::move(value)};
}

Result<Client::Value> Client::insert(std::string_view key, std::span<const std::uint8_t> value) {
  VELKORA_ASSIGN_OR_RETURN(base::GuardedBytes guarded,
                           base::GuardedBytes::copy_of(value, base::GuardedBytes::Access::kReadOnly));
  // Both steps that can return an error, guarding the new value and reading the old one, finish
  // before the map changes, so on error the old record is still there.
  Result<Value> previous = get(key);
  if (!previous) return previous;
  // The new record has no expiry, even if the one it replaces had one.
  records_.insert_or_assign(std::string(key), Record{std::move(guarded), std::nullopt});
  return previous;
}

Result<Client::Value> Client::remove(std::string_view key) {
  const auto found = records_.find(key);
  if (found == records_.end()) return Value{};
  // The value is read before the erase: `found` is invalid afterwards, and a failed read keeps the
  // record.
  VELKORA_ASSIGN_OR_RETURN(auto value, found->second.value.read());
  records_.erase(found);
  return Value{std::move(value)};
}

Result<Client> Client::from_state(ClientState state) {
  Client client;
  client.id_ = state.id;
  client.scan_interval_ = state.scan_interval;
  client.created_at_ = state.created_at;
  client.last_scan_ = state.last_scan;
  for (auto& [key, record] : state.records) {
    VELKORA_ASSIGN_OR_RETURN(
        base::GuardedBytes guarded,
        base::GuardedBytes::copy_of(record.value, base::GuardedBytes::Access::kReadOnly));
    client.records_.emplace(key, Record{std::move(guarded), record.expiry});
  }
  return client;
}

// Copies each value out of guarded memory, so the returned state holds the secrets in the clear
// and should be short-lived.
Result<ClientState> Client::to_state() const {
  ClientState state;
  state.id = id_;
  state.scan_interval = scan_interval_;
  state.created_at = created_at_;
  state.last_scan = last_scan_;
  for (const auto& [key, record] : records_) {
    VELKORA_ASSIGN_OR_RETURN(auto value, record.value.read());
    state.records.emplace(key, RecordState{std::move(value), record.expiry});
  }
  return state;
}

Result<Stronghold> Stronghold::open(std::filesystem::path snapshot_path, VaultKey key,
                                    base::FileSystem& file_system) {
  Stronghold store;
  store.file_system_ = &file_system;
  // The key is needed again only in save(), so its pages stay inaccessible until then, unlike
  // record values, which remain readable.
  VELKORA_ASSIGN_OR_RETURN(store.key_,
                           base::GuardedBytes::copy_of(key, base::GuardedBytes::Access::kLockedBetweenReads));
  store.path_ = std::move(snapshot_path);

  std::error_code error;
  const bool exists = std::filesystem::exists(store.path_, error);
  // A failed lookup must not pass for a missing file: the store would open empty, and a later
  // save() could replace a snapshot that does exist.
  if (error)
    return make_error(ErrorKind::system,
                      "cannot look for " + store.path_.string() + ": " + base::os_error_text(error));
  // With no file yet the store starts empty, and the key is not checked against anything.
  if (!exists) return store;

  VELKORA_ASSIGN_OR_RETURN(auto state, read_snapshot(store.path_, key));
  for (ClientState& client_state : state.clients) {
    VELKORA_ASSIGN_OR_RETURN(auto client, Client::from_state(std::move(client_state)));
    // The id is copied out first because the next line moves the client it belongs to.
    const ClientId id = client.id_;
    store.clients_.emplace(id, std::move(client));
  }
  return store;
}

Result<Client*> Stronghold::get_client(std::string_view name) {
  const auto found = in_use_.find(name);
  if (found == in_use_.end()) return make_error("client " + quoted(name) + " is not in use");
  return found->second;
}

Result<Client*> Stronghold::load_client(std::string_view name) {
  const auto found = clients_.find(client_id(name));
  if (found == clients_.end()) return make_error("client " + quoted(name) + " is not in the snapshot");
  // in_use_ keeps the address of the entry in clients_, so that entry must stay in place while the
  // name is listed. A second load of the same name inserts nothing and is reported as an error.
  if (!in_use_.emplace(name, &found->second).second) {
    return make_error("client " + quoted(name) + " is already in use");
  }
  return &found->second;
}

Result<Client*> Stronghold::create_client(std::string_view name) {
  const ClientId id = client_id(name);
  if (clients_.contains(id)) return make_error("client " + quoted(name) + " already exists");
  Client client;
  client.id_ = id;
  client.created_at_ = Timestamp::now();
  Client& created = clients_.emplace(id, std::move(client)).first->second;
  // The client is in use from the start, so get_client finds it without load_client.
  in_use_.emplace(name, &created);
  return &created;
}

Status Stronghold::save() {
  SnapshotState state;
  // Covers every client, including those never loaded by name, since the new file replaces the old
  // one entirely.
  for (const auto& [id, client] : clients_) {
    VELKORA_ASSIGN_OR_RETURN(auto client_state, client.to_state());
    state.clients.push_back(std::move(client_state));
  }
  VELKORA_ASSIGN_OR_RETURN(auto key, key_.read());
  // VaultKey is only a view, so the local `key` must live until the write returns. Its 32 bytes
  // are those open() copied from its own VaultKey.
  return write_snapshot(path_, state, VaultKey(key.data(), 32), snapshot_work_factor(), *file_system_);
}

}  // namespace velkora::vault
