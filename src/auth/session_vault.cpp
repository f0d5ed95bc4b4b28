#include "auth/session_vault.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "base/base64.hpp"
#include "base/bytes.hpp"
#include "base/file_write.hpp"
#include "base/log.hpp"
#include "base/os_error.hpp"
#include "base/utf8.hpp"
#include "config/app_config.hpp"
#include "vault/crypto.hpp"

namespace velkora::auth {
namespace {

namespace fs = std::filesystem;

// A file that cannot be inspected counts as absent.
bool regular_file_exists(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool session_files_present(const DesktopAuthState& state) {
  return regular_file_exists(state.vault_path) && regular_file_exists(state.session_marker_path);
}

std::string_view text_of(const os::KeychainText& text) {
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// A new vault secret: 32 bytes from the OS random source, base64url without padding (43 characters).
os::KeychainText new_vault_secret() {
  base::SecretArray<32> random;
  vault::crypto::random_bytes(random.span());
  std::string encoded = base::base64_encode(random.span(), base::Base64Variant::url);
  os::KeychainText secret(encoded.begin(), encoded.end());
  base::wipe(encoded.data(), encoded.size());
  return secret;
}

// The vault secret from the keychain item; a missing item is created. An item that exists but cannot be read
// is left as it is: replacing it would lose the key of the snapshot for good.
Result<os::KeychainText> vault_secret(os::Keychain& keychain) {
  const std::string account = std::string("stronghold-") + kSessionBaseName;
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto item, keychain.open_item(config::kIdentifier, account),
                                  "Failed to open OS credential storage: ");

  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto stored, item->read(), "Failed to read OS credential storage: ");
  if (stored.has_value()) return std::move(*stored);

  os::KeychainText secret = new_vault_secret();
  VELKORA_TRY_WITHIN(item->write(text_of(secret)), "Failed to initialize OS credential storage: ");
  return secret;
}

// "auth-v2.stronghold.unreadable-<Unix seconds>" beside the vault, with "-2", "-3"... when that is taken.
fs::path unreadable_name(const fs::path& vault_path) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  const std::string stem = vault_path.filename().string() + ".unreadable-" + std::to_string(seconds.count());
  fs::path candidate = vault_path.parent_path() / stem;
  std::error_code error;
  for (int n = 2; fs::exists(candidate, error) || error; ++n) {
    candidate = vault_path.parent_path() / (stem + "-" + std::to_string(n));
  }
  return candidate;
}

// A snapshot the keychain's secret does not open (the keyring was reset or replaced, the home came from
// another machine) would refuse every sign-in for good. A new sign-in keeps it under a name of its own and
// starts an empty vault; the state remembers where it went, for the sign-in screen to say so.
Status set_aside(const DesktopAuthState& state) {
  const fs::path aside = unreadable_name(state.vault_path);
  if (const int error = state.file_system->rename(state.vault_path, aside); error != 0) {
    return make_error(ErrorKind::system, "cannot move " + state.vault_path.string() + " aside to " +
                                             aside.string() + ": " + base::os_error_text(error));
  }
  if (const int error = state.file_system->sync_directory(state.vault_path.parent_path()); error != 0) {
    return make_error(ErrorKind::system,
                      "cannot flush the folder of " + aside.string() + ": " + base::os_error_text(error));
  }
  if (auto kept = state.unreadable_vault.lock()) **kept = aside;
  base::debug_log("desktop-auth: the vault did not open with the keychain's secret; kept as " +
                  aside.string());
  return {};
}

Result<std::shared_ptr<vault::Stronghold>> open_vault(const DesktopAuthState& state, os::Keychain& keychain,
                                                      VaultOpening opening) {
  VELKORA_ASSIGN_OR_RETURN(auto secret, vault_secret(keychain));
  const base::SecretArray<32> key = vault::hash_vault_password(base::bytes_of(text_of(secret)));
  Result<vault::Stronghold> opened =
      vault::Stronghold::open(state.vault_path, key.span(), *state.file_system);
  // A system error (the file cannot be read now) says nothing about the snapshot, which stays where it is.
  if (!opened && opened.kind() != ErrorKind::system && opening == VaultOpening::set_aside_unreadable) {
    VELKORA_TRY_WITHIN(set_aside(state), "Failed to initialize desktop credential vault: ");
    opened = vault::Stronghold::open(state.vault_path, key.span(), *state.file_system);
  }
  if (!opened) return opened.failure("Failed to initialize desktop credential vault: ");
  return std::make_shared<vault::Stronghold>(std::move(*opened));
}

// The vault and its session client, under the lock.
struct OpenClient {
  VaultAccess access;
  vault::Client* client;
};

Result<OpenClient> open_client(const DesktopAuthState& state, os::Keychain& keychain,
                               VaultOpening opening = VaultOpening::keep_unreadable) {
  VELKORA_ASSIGN_OR_RETURN(auto access, open_stronghold(state, keychain, opening));
  VELKORA_ASSIGN_OR_RETURN(auto client, stronghold_client(**access));
  return OpenClient{std::move(access), client};
}

// Creates or replaces the marker; its content is never read, only its existence tested.
Status write_marker(const DesktopAuthState& state) {
  constexpr std::uint8_t kContent[] = {'1'};
  if (auto failed = base::replace_file(*state.file_system, state.session_marker_path, kContent, 0666, true)) {
    return make_error(ErrorKind::system, base::os_error_text(failed->error));
  }
  return {};
}

Status remove_marker(const fs::path& path) {
  if (::unlink(path.c_str()) != 0) return make_error(ErrorKind::system, base::os_error_text(errno));
  return {};
}

}  // namespace

Result<VaultAccess> open_stronghold(const DesktopAuthState& state, os::Keychain& keychain,
                                    VaultOpening opening) {
  std::optional<VaultAccess> access = state.vault.lock();
  if (!access) return make_error("Credential vault lock failed");
  if (**access) return std::move(*access);
  VELKORA_ASSIGN_OR_RETURN(auto opened, open_vault(state, keychain, opening));
  **access = std::move(opened);
  return std::move(*access);
}

Result<vault::Client*> stronghold_client(vault::Stronghold& vault) {
  if (Result<vault::Client*> in_use = vault.get_client(kVaultClientName)) return in_use;
  if (Result<vault::Client*> loaded = vault.load_client(kVaultClientName)) return loaded;
  VELKORA_ASSIGN_OR_RETURN_WITHIN(vault::Client * created, vault.create_client(kVaultClientName),
                                  "Failed to open the desktop credential vault: ");
  return created;
}

Result<std::optional<StoredSession>> load_stored_session(const DesktopAuthState& state,
                                                         os::Keychain& keychain) {
  if (!session_files_present(state)) return std::optional<StoredSession>{};
  VELKORA_ASSIGN_OR_RETURN(auto open, open_client(state, keychain));

  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto token, open.client->get(kRefreshTokenRecord),
                                  "Failed to read refresh token: ");
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto key, open.client->get(kDpopKeyRecord), "Failed to read DPoP key: ");
  if (!token.has_value() || !key.has_value()) return std::optional<StoredSession>{};
  if (!base::is_utf8(text_of(*token))) return make_error("Stored refresh token is invalid");

  StoredSession session;
  session.refresh_token.assign(token->begin(), token->end());
  session.dpop_key.assign(key->begin(), key->end());
  return std::optional<StoredSession>(std::move(session));
}

Result<dpop::SigningKey> stored_signing_key(const DesktopAuthState& state,
                                            std::span<const std::uint8_t> record) {
  std::optional<SharedCell<std::optional<dpop::SigningKey>>::Guard> kept = state.stored_key.lock();
  if (kept && **kept && (**kept)->holds(record)) return ***kept;
  Result<dpop::SigningKey> key = dpop::signing_key_from_bytes(record);
  // A poisoned cell only costs the reuse.
  if (key && kept) **kept = *key;
  return key;
}

Status save_stored_session(const DesktopAuthState& state, os::Keychain& keychain,
                           std::string_view refresh_token, std::span<const std::uint8_t, 32> dpop_key) {
  VELKORA_ASSIGN_OR_RETURN(auto open, open_client(state, keychain, VaultOpening::set_aside_unreadable));

  VELKORA_TRY_WITHIN(open.client->insert(kRefreshTokenRecord, base::bytes_of(refresh_token)),
                     "Failed to store refresh token: ");
  VELKORA_TRY_WITHIN(open.client->insert(kDpopKeyRecord, dpop_key), "Failed to store DPoP key: ");
  // Snapshot first, marker second: a failure in between leaves no session marked as stored.
  VELKORA_TRY_WITHIN((*open.access)->save(), "Failed to save desktop credential vault: ");
  VELKORA_TRY_WITHIN(write_marker(state), "Failed to mark the desktop session as stored: ");
  return {};
}

Status clear_stored_session(const DesktopAuthState& state, os::Keychain& keychain) {
  if (auto kept = state.stored_key.lock()) **kept = std::nullopt;
  if (auto aside = state.unreadable_vault.lock()) **aside = std::nullopt;
  if (!session_files_present(state)) return {};
  VELKORA_ASSIGN_OR_RETURN(auto open, open_client(state, keychain));

  // A record that is missing or cannot be deleted does not stop the clear.
  (void)open.client->remove(kRefreshTokenRecord);
  (void)open.client->remove(kDpopKeyRecord);
  VELKORA_TRY_WITHIN((*open.access)->save(), "Failed to save desktop credential vault: ");
  VELKORA_TRY_WITHIN(remove_marker(state.session_marker_path),
                     "Failed to clear the desktop session marker: ");
  return {};
}

}  // namespace velkora::auth
