#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "auth/auth_state.hpp"
#include "base/result.hpp"
#include "os/keychain.hpp"
#include "vault/store.hpp"

// The persisted half of a session: refresh token and proof key in the encrypted vault, whose key comes from a
// random secret in the OS keychain, plus the marker file that says a session was stored.
namespace velkora::auth {

inline constexpr std::string_view kVaultClientName = "velkora-auth";
inline constexpr std::string_view kRefreshTokenRecord = "refresh-token";
inline constexpr std::string_view kDpopKeyRecord = "dpop-private-key";

// The open vault, held under the state's `vault` lock for as long as this lives.
using VaultAccess = SharedCell<std::shared_ptr<vault::Stronghold>>::Guard;

// What a first opening does with a snapshot that exists but does not open with the keychain's secret: keep it
// and fail, or move it aside (to `state.unreadable_vault`) and start an empty vault, as a new sign-in does.
enum class VaultOpening { keep_unreadable, set_aside_unreadable };

// Takes the `vault` lock and answers the vault, opening it on first use: the keychain secret is read (or
// created when the item is missing) and the snapshot at `vault_path` decrypted with its SHA-256.
Result<VaultAccess> open_stronghold(const DesktopAuthState& state, os::Keychain& keychain,
                                    VaultOpening opening = VaultOpening::keep_unreadable);

// The session's client of the vault: the one in use, else the one from the snapshot, else a new one.
Result<vault::Client*> stronghold_client(vault::Stronghold& vault);

// Nothing when no complete session is stored (either file missing, or a record missing).
Result<std::optional<StoredSession>> load_stored_session(const DesktopAuthState& state,
                                                         os::Keychain& keychain);

// The signing key of a stored key record (`signing_key_from_bytes`), taken from `state.stored_key` when that
// holds the same scalar and kept there otherwise: a signed request then does not rebuild the guarded memory
// and the public point.
Result<dpop::SigningKey> stored_signing_key(const DesktopAuthState& state,
                                            std::span<const std::uint8_t> record);

// Writes both records and the snapshot, then the marker: a session counts as stored only once all succeeded.
// A snapshot the keychain's secret does not open is moved aside first, so that a new sign-in always works.
Status save_stored_session(const DesktopAuthState& state, os::Keychain& keychain,
                           std::string_view refresh_token, std::span<const std::uint8_t, 32> dpop_key);

// Deletes both records, rewrites the snapshot, then removes the marker; nothing happens when either file is
// missing. The kept signing key and the note of a vault moved aside go in any case.
Status clear_stored_session(const DesktopAuthState& state, os::Keychain& keychain);

}  // namespace velkora::auth
