/*
 * Looks for an update and, when asked, fetches, verifies and installs it. Checks share one client
 * under check_mutex_, while each download makes its own, so a long transfer does not hold checks
 * up. A successful installation sets installed_.
 */
#include "updater/update_engine.hpp"

#include "updater/minisign.hpp"

namespace velkora::updater {

Result<std::optional<UpdateRecord>> UpdateEngine::check() const {
  const std::lock_guard lock(check_mutex_);
  if (!check_client_) {
    VELKORA_ASSIGN_OR_RETURN(check_client_, io_.http_client(net::HttpClientOptions{}));
  }
  return check_for_update(check_, *check_client_);
}

Status UpdateEngine::download_and_install(const UpdateRecord& update, const DownloadEvents& events) {
  VELKORA_ASSIGN_OR_RETURN(auto client, io_.http_client(net::HttpClientOptions{}));
  VELKORA_ASSIGN_OR_RETURN(
      auto package,
      download_package(update.package.url.href(), updater_user_agent(check_.running), events, *client));
  if (Status genuine = verify_minisign(package, check_.settings.pubkey, update.package.signature); !genuine) {
    return genuine;
  }
  // Taken only after download and verification, so two downloads may overlap but their
  // installations may not.
  const std::lock_guard lock(install_mutex_);
  Status installed =
      install_package(package, InstallPlan{app_dir_, update.package.signature, check_.settings.pubkey,
                                           io_.run_elevated, move_directory});
  if (installed) installed_ = true;
  return installed;
}

}  // namespace velkora::updater
