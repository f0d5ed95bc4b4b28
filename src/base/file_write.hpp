#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "base/result.hpp"

namespace velkora::base {

// Writes all of `bytes` to `fd`, again after interruptions. Answers the error number of a failure (EIO when
// the system wrote nothing without saying why), or 0.
int write_all(int fd, std::span<const std::uint8_t> bytes);

// The calls a file replacement makes, one per step, so that tests can fail or stop it at each. Each answers 0
// or the error number.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // A new file that must not exist yet, open for writing; `fd` is set on success.
  virtual int create_exclusive(const std::filesystem::path& path, mode_t mode, int& fd) = 0;
  // An existing file, open for writing from its start and not cut short; `fd` is set on success.
  virtual int open_existing(const std::filesystem::path& path, int& fd) = 0;
  virtual int write(int fd, std::span<const std::uint8_t> bytes) = 0;
  // Cuts the file to `length` bytes.
  virtual int truncate(int fd, off_t length) = 0;
  // The file's data and size on the disk.
  virtual int sync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // The directory's entries on the disk, so that a rename into it survives a crash.
  virtual int sync_directory(const std::filesystem::path& directory) = 0;
  virtual int remove(const std::filesystem::path& path) = 0;
};

// The operating system's.
FileSystem& system_file_system();

enum class WriteStep { create, open, write, truncate, sync, close, rename, sync_directory };

struct WriteFailure {
  WriteStep step;
  std::filesystem::path subject;  // the temporary file, or the target from the rename on
  int error;
};

// Replaces the file at `path` (created when missing) with `bytes` so that after a crash at any moment it
// holds either its old contents or all of the new ones: a hidden sibling ".<name>.<12 hex digits>" is
// created, written, synced and closed, renamed over the target, and the directory synced. A symbolic link is
// followed, so the file it points to is replaced. The new file has `mode` less the umask, or with
// `keep_mode` the mode of the file it replaces. Before the rename a failure removes the sibling and leaves
// the target as it was.
std::optional<WriteFailure> replace_file(FileSystem& file_system, const std::filesystem::path& path,
                                         std::span<const std::uint8_t> bytes, mode_t mode, bool keep_mode);

// replace_file keeping an existing file's mode, except where the folder lets no file be created beside an
// existing target that may itself be written (a document in a folder the user cannot change): the target is
// then overwritten in place, from its start and cut to the new size, which a crash can leave half written.
std::optional<WriteFailure> save_file(FileSystem& file_system, const std::filesystem::path& path,
                                      std::span<const std::uint8_t> bytes, mode_t mode);

// save_file with the system's calls. Errors: the os_error_text of the step that failed.
Status write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode);

}  // namespace velkora::base
