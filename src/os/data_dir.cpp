/*
 * Builds the application's data path from the environment, falling back to the user database for
 * the home folder; it creates no folder.
 */
#include "os/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace velkora::os {
namespace {

std::filesystem::path home_dir() {
  // A relative or empty HOME is passed over, and the password entry of the real user ID decides
  // instead.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return {};
}

}  // namespace

Result<std::filesystem::path> app_local_data_dir(std::string_view identifier) {
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return std::filesystem::path(xdg) / identifier;
  }
  const std::filesystem::path home = home_dir();
  if (home.empty()) return make_error("unknown path");
  return home / ".local" / "share" / identifier;
}

}  // namespace velkora::os
