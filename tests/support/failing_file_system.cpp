/*
 * Puts a gate, proceed(), in front of the real file system: an operation is counted and recorded
 * there, and is passed on only if the gate allows it. Meanwhile open_ links descriptors to paths
 * and synced_ keeps the state of those paths, which stop() needs to decide which files lose their
 * data.
 */
#include "support/failing_file_system.hpp"

#include <unistd.h>

#include <cerrno>

namespace velkora::testing {

// Calls are numbered from 0, so a failing call of 2 hits the third step. Refused calls are
// recorded too, which keeps calls() equal to the number of steps. Without a chosen call the
// comparison never matches.
bool FailingFileSystem::proceed(const char* step) {
  const std::size_t call = calls_++;
  steps_.emplace_back(step);
  if (stopped_) return false;
  if (failing_call_ != call) return true;
  if (mode_ == Mode::stop) stop();
  return false;
}

// Calls the system directly, so the simulated loss is not counted as a step. The whole file is
// emptied, including any part that was synced earlier.
void FailingFileSystem::stop() {
  stopped_ = true;
  for (const auto& [path, synced] : synced_) {
    if (!synced) (void)::truncate(path.c_str(), 0);
  }
}

int FailingFileSystem::create_exclusive(const std::filesystem::path& path, mode_t mode, int& fd) {
  if (!proceed("create")) return EIO;
  // Tested after proceed(), so a refused creation still counts as a step.
  if (folders_locked_) return EACCES;
  const int error = base::system_file_system().create_exclusive(path, mode, fd);
  if (error == 0) {
    open_[fd] = path;
    // A new file has no data to lose until the first write.
    synced_[path] = true;
  }
  return error;
}

int FailingFileSystem::open_existing(const std::filesystem::path& path, int& fd) {
  if (!proceed("open")) return EIO;
  const int error = base::system_file_system().open_existing(path, fd);
  if (error == 0) {
    open_[fd] = path;
    // What the file held before it was opened counts as already on the disk.
    synced_[path] = true;
  }
  return error;
}

int FailingFileSystem::truncate(int fd, off_t length) {
  if (!proceed("truncate")) return EIO;
  // Marked before the call, so a truncation that fails still leaves the file counted as unsynced;
  // write() does the same.
  synced_[open_[fd]] = false;
  return base::system_file_system().truncate(fd, length);
}

int FailingFileSystem::write(int fd, std::span<const std::uint8_t> bytes) {
  if (!proceed("write")) return EIO;
  synced_[open_[fd]] = false;
  return base::system_file_system().write(fd, bytes);
}

int FailingFileSystem::sync(int fd) {
  if (!proceed("sync")) return EIO;
  const int error = base::system_file_system().sync(fd);
  if (error == 0) synced_[open_[fd]] = true;
  return error;
}

int FailingFileSystem::close(int fd) {
  // The descriptor goes even so, as with a failing close(2) on Linux (and a stopped machine holds none).
  if (!proceed("close")) {
    open_.erase(fd);
    ::close(fd);
    return EIO;
  }
  // Forgotten before the close, because the system may hand out the same number again afterwards.
  open_.erase(fd);
  return base::system_file_system().close(fd);
}

int FailingFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!proceed("rename")) return EIO;
  const int error = base::system_file_system().rename(from, to);
  if (error == 0) {
    // The state moves with the file: if unsynced data is renamed over a target, a later stop
    // empties the target, as happens when the sync before a rename is left out.
    if (const auto found = synced_.find(from); found != synced_.end()) {
      synced_[to] = found->second;
      synced_.erase(from);
    }
  }
  return error;
}

int FailingFileSystem::sync_directory(const std::filesystem::path& directory) {
  if (!proceed("sync_directory")) return EIO;
  return base::system_file_system().sync_directory(directory);
}

int FailingFileSystem::remove(const std::filesystem::path& path) {
  if (!proceed("remove")) return EIO;
  synced_.erase(path);
  return base::system_file_system().remove(path);
}

}  // namespace velkora::testing
