#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auth/shared_cell.hpp"
#include "base/file_write.hpp"
#include "base/result.hpp"
#include "base/secret_memory.hpp"
#include "dpop/signing_key.hpp"

namespace velkora::vault {
class Stronghold;
}

namespace velkora::auth {

// The access session of the last token response; never persisted.
struct MemorySession {
  std::string access_token;
  std::optional<std::string> dpop_nonce;
  std::uint64_t expires_at = 0;  // Unix seconds
};

// The persisted session as read from the vault; a transient value.
struct StoredSession {
  std::string refresh_token;
  base::SecretBytes dpop_key;  // P-256 private scalar, 32 bytes big-endian; wiped when released
};

inline constexpr const char* kSessionBaseName = "auth-v2";

// The refresh under way, which later callers join (session_refresh.cpp).
struct RefreshFlight;

// The one shared record of the sign-in subsystem. Copies share the cells.
struct DesktopAuthState {
  std::filesystem::path session_marker_path;
  std::filesystem::path vault_path;
  // Where the vault and the marker are written; tests put a failing one here.
  base::FileSystem* file_system = &base::system_file_system();
  SharedCell<bool> attempt_active{false};
  SharedCell<std::optional<MemorySession>> memory_session;
  SharedCell<std::shared_ptr<vault::Stronghold>> vault;
  // The proof key last built from the stored key record, reused while the record holds the same scalar.
  SharedCell<std::optional<dpop::SigningKey>> stored_key;
  SharedCell<std::shared_ptr<RefreshFlight>> refresh_flight;
  // Where a sign-in of this run put a vault that the keychain's secret did not open; cleared by a sign-out.
  SharedCell<std::optional<std::filesystem::path>> unreadable_vault;
};

// Creates the state with its files in `data_dir` (the application's local data folder, or why it is unknown).
Result<DesktopAuthState> initialize_in(const Result<std::filesystem::path>& data_dir);

}  // namespace velkora::auth
