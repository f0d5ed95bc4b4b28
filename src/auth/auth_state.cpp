#include "auth/auth_state.hpp"

#include <system_error>

#include "base/os_error.hpp"
#include "vault/store.hpp"

namespace velkora::auth {

Result<DesktopAuthState> initialize_in(const Result<std::filesystem::path>& data_dir) {
  if (Status configured = vault::set_snapshot_work_factor(0); !configured) {
    return make_error("Failed to configure credential vault: " + configured.error());
  }
  if (!data_dir) return make_error("Failed to locate app data: " + data_dir.error());
  std::error_code error;
  std::filesystem::create_directories(data_dir.value(), error);
  if (error) return make_error("Failed to create app data directory: " + base::os_error_text(error));

  const std::string base = kSessionBaseName;
  DesktopAuthState state;
  state.vault_path = data_dir.value() / (base + ".stronghold");
  state.session_marker_path = data_dir.value() / (base + ".session");
  return state;
}

}  // namespace velkora::auth
