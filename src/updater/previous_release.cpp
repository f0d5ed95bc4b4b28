/*
 * Swaps the installed application directory with the older one kept beside it, then deletes the
 * one swapped out, in steps that can be picked up after an interruption. restore_previous records
 * the installed directory's device and inode in a marker file before it exchanges the two paths.
 * finish_restore compares that record with what now stands at each path to tell how far the
 * restore came. The marker on disk is all the two calls share.
 */
#include "updater/previous_release.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "base/os_error.hpp"

namespace velkora::updater {
namespace {

namespace fs = std::filesystem;

// A directory's identity, which a rename keeps: device and inode.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> identity_of(const fs::path& path) {
  struct stat status {};
  // lstat does not follow links, so a symbolic link to a directory gives nothing, just as a
  // missing path does.
  if (lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return Identity{status.st_dev, status.st_ino};
}

std::optional<Identity> read_marker(const fs::path& marker) {
  std::ifstream in(marker);
  unsigned long long device = 0;
  unsigned long long inode = 0;
  // An empty or garbled marker gives nothing, which finish_restore takes as naming no directory.
  if (!(in >> device >> inode)) return std::nullopt;
  return Identity{static_cast<dev_t>(device), static_cast<ino_t>(inode)};
}

Error system_error(const std::string& what, const std::error_code& error) {
  return make_error(ErrorKind::system, what + ": " + base::os_error_text(error));
}

// "/opt/app" with "-previous" gives "/opt/.app-previous". The path must not end in a slash: its
// filename would be empty and the result would lie inside the directory.
fs::path sibling(const fs::path& app_dir, const char* suffix) {
  return app_dir.parent_path() / ("." + app_dir.filename().string() + suffix);
}

}  // namespace

fs::path previous_app_dir(const fs::path& app_dir) { return sibling(app_dir, "-previous"); }

fs::path restore_marker(const fs::path& app_dir) { return sibling(app_dir, "-restore"); }

std::error_code exchange_directories(const fs::path& a, const fs::path& b) {
  if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0)
    return {errno, std::generic_category()};
  return {};
}

Status restore_previous(const fs::path& app_dir, const RestoreIo& io) {
  const fs::path previous = previous_app_dir(app_dir);
  if (!identity_of(previous)) return make_error("no previous version is kept beside " + app_dir.string());
  // Taken before the swap, because afterwards this same identity is found under `previous`.
  const auto replaced = identity_of(app_dir);
  if (!replaced)
    return make_error("the installed application directory " + app_dir.string() + " cannot be found");
  const fs::path marker = restore_marker(app_dir);
  std::ostringstream record;
  record << replaced->device << ' ' << replaced->inode << '\n';
  const std::string text = record.str();
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (const auto failed = base::replace_file(*io.files, marker, bytes, 0644, false)) {
    return system_error("cannot record the restore in " + marker.string(),
                        {failed->error, std::generic_category()});
  }
  if (const std::error_code swapped = io.exchange(app_dir, previous)) {
    // Without this, the next finish_restore would carry out a swap that was reported here as
    // failed.
    io.files->remove(marker);
    return system_error("cannot put " + previous.string() + " in place of " + app_dir.string(), swapped);
  }
  // The swap reaches the disk before the removal starts. From here on the previous version is in place, and
  // what is left undone is finished at the next start.
  io.files->sync_directory(app_dir.parent_path());
  // An empty error code means the removal succeeded, and only then does the marker go. Otherwise
  // it stays, so that finish_restore tries the removal again.
  if (!io.remove_all(previous)) io.files->remove(marker);
  return {};
}

Status finish_restore(const fs::path& app_dir, const RestoreIo& io) {
  const fs::path marker = restore_marker(app_dir);
  std::error_code no_marker;
  if (!fs::exists(marker, no_marker)) return {};
  const fs::path previous = previous_app_dir(app_dir);
  const auto replaced = read_marker(marker);
  // If the marker names inode 7, finding 7 at app_dir means the swap is still to be made, and
  // finding it at `previous` means only the removal is left. `replaced` is tested first because
  // two empty optionals compare equal.
  if (replaced && identity_of(app_dir) == replaced && identity_of(previous)) {
    // Stopped before the swap: this program runs from the directory that is swapped away, so the removal
    // waits for the next start.
    if (const std::error_code swapped = io.exchange(app_dir, previous)) {
      return system_error("cannot put " + previous.string() + " in place of " + app_dir.string(), swapped);
    }
    // The marker stays, so the next call finds the recorded identity under `previous` and removes
    // that directory.
    io.files->sync_directory(app_dir.parent_path());
    return {};
  }
  if (replaced && identity_of(previous) == replaced) {
    if (const std::error_code removed = io.remove_all(previous))
      return system_error(previous.string(), removed);
  }
  // A marker that is unreadable or matches neither path ends here too, and is dropped without
  // touching either directory. One that is already gone counts as removed.
  if (const int removed = io.files->remove(marker); removed != 0 && removed != ENOENT) {
    return system_error(marker.string(), {removed, std::generic_category()});
  }
  return {};
}

}  // namespace velkora::updater
