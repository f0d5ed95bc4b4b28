#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/file_write.hpp"

namespace velkora::testing {

// The system's file calls, counted, until a chosen one. In `fail` mode that call answers EIO and does
// nothing, and the calls after it run normally. In `stop` mode the machine stops there, as in a power cut:
// that call and every later one do nothing and answer EIO, and files whose data was written but not synced
// lose it.
class FailingFileSystem final : public base::FileSystem {
 public:
  enum class Mode { fail, stop };

  // Never fails: counts the calls a write makes.
  FailingFileSystem() = default;
  FailingFileSystem(std::size_t failing_call, Mode mode) : failing_call_(failing_call), mode_(mode) {}

  // From now on no file can be created, as in a folder the user may not change: creating answers EACCES,
  // while files that exist still open.
  void lock_folders() { folders_locked_ = true; }

  std::size_t calls() const { return calls_; }
  // The steps in the order they were called, for example "create", "write", "sync".
  const std::vector<std::string>& steps() const { return steps_; }

  int create_exclusive(const std::filesystem::path& path, mode_t mode, int& fd) override;
  int open_existing(const std::filesystem::path& path, int& fd) override;
  int write(int fd, std::span<const std::uint8_t> bytes) override;
  int truncate(int fd, off_t length) override;
  int sync(int fd) override;
  int close(int fd) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int sync_directory(const std::filesystem::path& directory) override;
  int remove(const std::filesystem::path& path) override;

 private:
  // Whether this call goes ahead; counts it.
  bool proceed(const char* step);
  void stop();

  std::optional<std::size_t> failing_call_;
  Mode mode_ = Mode::fail;
  std::size_t calls_ = 0;
  bool stopped_ = false;
  bool folders_locked_ = false;
  std::vector<std::string> steps_;
  std::map<int, std::filesystem::path> open_;
  // Files this double wrote, and whether their data reached the disk.
  std::map<std::filesystem::path, bool> synced_;
};

}  // namespace velkora::testing
