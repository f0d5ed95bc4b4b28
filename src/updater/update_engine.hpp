#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "base/result.hpp"
#include "net/http_client.hpp"
#include "updater/package_download.hpp"
#include "updater/package_install.hpp"
#include "updater/update_check.hpp"

namespace velkora::updater {

// The updater's work, apart from the pages that ask for it: the check, then download, verification and
// installation of what it found.
class UpdateEngine {
 public:
  struct Io {
    net::HttpClientFactory http_client;  // for the manifest and the package
    ElevatedRunner run_elevated;
  };

  UpdateEngine(UpdateCheck check, std::filesystem::path app_dir, Io io)
      : check_(std::move(check)), app_dir_(std::move(app_dir)), io_(std::move(io)) {}

  Result<std::optional<UpdateRecord>> check() const;
  // Downloads the package, verifies it against the configured key and installs it; nothing on disk changes
  // unless the package is genuine. Installations run one at a time.
  Status download_and_install(const UpdateRecord& update, const DownloadEvents& events);
  // Whether this process has installed an update since the last call: the installed directory then holds
  // another program than the running one.
  bool take_installed() { return installed_.exchange(false); }
  const std::filesystem::path& app_dir() const { return app_dir_; }

 private:
  UpdateCheck check_;
  std::filesystem::path app_dir_;
  Io io_;
  // Every page asks when its title bar mounts: one client keeps its connection to the update host, so a check
  // after the first costs no new TLS handshake.
  mutable std::mutex check_mutex_;
  mutable std::unique_ptr<net::HttpClient> check_client_;
  std::mutex install_mutex_;
  std::atomic<bool> installed_ = false;
};

}  // namespace velkora::updater
