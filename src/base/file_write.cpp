/*
 * Saves files so that a failure leaves the old content in place where possible. replace_file
 * writes a temporary sibling, syncs it and renames it over the target; save_file falls back to
 * overwriting in place when the folder refuses new files. write_file runs this on the real system
 * and reduces the failure to an error text. File steps go through FileSystem, whose methods return
 * 0 or an errno value, and failures name the step and path.
 */
#include "base/file_write.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "base/os_error.hpp"

namespace velkora::base {
namespace {

namespace fs = std::filesystem;

class SystemFileSystem final : public FileSystem {
 public:
  int create_exclusive(const fs::path& path, mode_t mode, int& fd) override {
    // O_EXCL makes an existing file or symbolic link of that name an error, so nothing is
    // overwritten.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return fd < 0 ? errno : 0;
  }
  int open_existing(const fs::path& path, int& fd) override {
    // Without O_TRUNC the old content survives the open; save_file cuts the length itself after
    // writing.
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    return fd < 0 ? errno : 0;
  }
  int write(int fd, std::span<const std::uint8_t> bytes) override { return write_all(fd, bytes); }
  int truncate(int fd, off_t length) override { return ::ftruncate(fd, length) != 0 ? errno : 0; }
  int sync(int fd) override { return ::fsync(fd) != 0 ? errno : 0; }
  int close(int fd) override { return ::close(fd) != 0 ? errno : 0; }
  int rename(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
  }
  int sync_directory(const fs::path& directory) override {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // Saved before the close, which could change errno.
    const int error = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    return error;
  }
  int remove(const fs::path& path) override { return ::unlink(path.c_str()) != 0 ? errno : 0; }
};

// ".<name>.<12 hex digits>" beside the target; nothing when the system has no random bytes to give.
std::optional<fs::path> temporary_sibling(const fs::path& target, int& error) {
  // Six bytes give twelve digits, high half first: 0x3f becomes "3f". A target "a.json" might get
  // ".a.json.3f0012ab90cd". Staying in the same directory keeps the rename within one file system.
  std::array<std::uint8_t, 6> random{};
  if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size())) {
    error = errno != 0 ? errno : EIO;
    return std::nullopt;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = "." + target.filename().string() + ".";
  for (const std::uint8_t byte : random) {
    name += kHex[byte >> 4];
    name += kHex[byte & 0x0f];
  }
  return target.parent_path() / name;
}

// The file a write to `path` lands in: the end of a chain of symbolic links, else the path itself.
fs::path write_target(const fs::path& path) {
  std::error_code error;
  // Renaming onto a link would replace the link itself with a regular file, so it is resolved
  // first. weakly_canonical also accepts a path whose last parts do not exist yet.
  if (!fs::is_symlink(path, error)) return path;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved;
}

}  // namespace

// Repeats after short writes: if 4 of 10 bytes are taken, the next call gets the remaining 6.
// Returns 0 or an errno value, and empty input succeeds without a call.
int write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // No progress without an error would otherwise loop forever.
    if (written == 0) return EIO;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

FileSystem& system_file_system() {
  static SystemFileSystem system;
  return system;
}

std::optional<WriteFailure> replace_file(FileSystem& file_system, const fs::path& path,
                                         std::span<const std::uint8_t> bytes, mode_t mode, bool keep_mode) {
  const fs::path target = write_target(path);
  struct stat existing {};
  // False for a target that does not exist yet, so a new file gets `mode`, reduced by the umask.
  const bool kept_mode = keep_mode && ::stat(target.c_str(), &existing) == 0;

  int error = 0;
  const std::optional<fs::path> temporary = temporary_sibling(target, error);
  if (!temporary) return WriteFailure{WriteStep::create, target, error};
  int fd = -1;
  if (const int created = file_system.create_exclusive(*temporary, mode, fd); created != 0) {
    return WriteFailure{WriteStep::create, *temporary, created};
  }
  // Until the rename the target is untouched; the partial sibling goes.
  const auto abandon = [&](WriteStep step, int failure, bool open) {
    if (open) (void)file_system.close(fd);
    (void)file_system.remove(*temporary);
    return WriteFailure{step, step == WriteStep::rename ? target : *temporary, failure};
  };
  // fchmod ignores the umask, so the old permissions carry over exactly; the mask drops the file
  // type bits from st_mode. Done before any data is written, so the content never sits under other
  // permissions.
  if (kept_mode && ::fchmod(fd, existing.st_mode & 07777) != 0)
    return abandon(WriteStep::create, errno, true);
  if (const int written = file_system.write(fd, bytes); written != 0) {
    return abandon(WriteStep::write, written, true);
  }
  // Without this a crash soon after the rename can leave the target empty: the rename may reach the disk
  // before the data does.
  if (const int synced = file_system.sync(fd); synced != 0) return abandon(WriteStep::sync, synced, true);
  // The descriptor counts as gone even when close reports an error, hence the false: closing again
  // could hit a number reused by another thread.
  if (const int closed = file_system.close(fd); closed != 0) return abandon(WriteStep::close, closed, false);
  if (const int renamed = file_system.rename(*temporary, target); renamed != 0) {
    return abandon(WriteStep::rename, renamed, false);
  }
  // A bare file name has an empty parent path, which cannot be opened, so the current directory
  // stands in.
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (const int synced = file_system.sync_directory(directory); synced != 0) {
    // No abandon here: the rename has happened, so the new content is already in place although
    // the save is reported as failed.
    return WriteFailure{WriteStep::sync_directory, target, synced};
  }
  return std::nullopt;
}

std::optional<WriteFailure> save_file(FileSystem& file_system, const fs::path& path,
                                      std::span<const std::uint8_t> bytes, mode_t mode) {
  std::optional<WriteFailure> replaced = replace_file(file_system, path, bytes, mode, true);
  // Only a refusal at the create step leads to the fallback; a full disk, for example, is returned
  // as it is and the target stays untouched.
  const bool folder_locked = replaced && replaced->step == WriteStep::create &&
                             (replaced->error == EACCES || replaced->error == EPERM);
  if (!folder_locked) return replaced;
  const fs::path target = write_target(path);
  int fd = -1;
  if (const int opened = file_system.open_existing(target, fd); opened != 0) {
    // A missing or unwritable target: the folder's refusal is the reason the save failed.
    return opened == ENOENT ? replaced : WriteFailure{WriteStep::open, target, opened};
  }
  // The target is left in place on failure, unlike the temporary file in replace_file, because it
  // is the user's own file.
  const auto failed = [&](WriteStep step, int failure) {
    if (step != WriteStep::close) (void)file_system.close(fd);
    return WriteFailure{step, target, failure};
  };
  if (const int written = file_system.write(fd, bytes); written != 0)
    return failed(WriteStep::write, written);
  // Cuts off what remains of longer old content: 60 new bytes over 100 old ones would leave 40
  // stale bytes at the end.
  if (const int cut = file_system.truncate(fd, static_cast<off_t>(bytes.size())); cut != 0) {
    return failed(WriteStep::truncate, cut);
  }
  if (const int synced = file_system.sync(fd); synced != 0) return failed(WriteStep::sync, synced);
  if (const int closed = file_system.close(fd); closed != 0) return failed(WriteStep::close, closed);
  return std::nullopt;
}

// Only the error number reaches the message; callers that need the step or path must use
// save_file.
Status write_file(const fs::path& path, std::span<const std::uint8_t> bytes, mode_t mode) {
  if (std::optional<WriteFailure> failed = save_file(system_file_system(), path, bytes, mode)) {
    return make_error(ErrorKind::system, os_error_text(failed->error));
  }
  return {};
}

}  // namespace velkora::base
