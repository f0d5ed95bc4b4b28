/*
 * Prepares the sign-in state: the vault's work factor first, then the data folder, then the two
 * file paths in it. The first step that fails ends the call with its own prefix, and no vault is
 * opened here.
 */
#include "auth/auth_state.hpp"

#include <system_error>

#include "base/os_error.hpp"
#include "vault/store.hpp"

namespace velkora::auth {

Result<DesktopAuthState> initialize_in(const Result<std::filesystem::path>& data_dir) {
  VELKORA_TRY_WITHIN(vault::set_snapshot_work_factor(0), "Failed to configure credential vault: ");
  VELKORA_TRY_WITHIN(data_dir, "Failed to locate app data: ");
  std::error_code error;
  // A folder that already exists is no error, so later starts pass through here too.
  std::filesystem::create_directories(data_dir.value(), error);
  if (error)
    return make_error(ErrorKind::system,
                      "Failed to create app data directory: " + base::os_error_text(error));

  const std::string base = kSessionBaseName;
  DesktopAuthState state;
  state.vault_path = data_dir.value() / (base + ".stronghold");
  state.session_marker_path = data_dir.value() / (base + ".session");
  return state;
}

}  // namespace velkora::auth
