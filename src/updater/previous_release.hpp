#pragma once

#include <filesystem>
#include <functional>
#include <system_error>

#include "base/file_write.hpp"
#include "base/result.hpp"

namespace velkora::updater {

// Where an installation in the user's own folder keeps the application directory it replaced, beside the
// installed one (same file system): ".<name>-previous". Kept until the next update replaces it.
std::filesystem::path previous_app_dir(const std::filesystem::path& app_dir);
// The record of a restore under way, beside them: ".<name>-restore".
std::filesystem::path restore_marker(const std::filesystem::path& app_dir);

// Swaps two directories in one step (renameat2 with RENAME_EXCHANGE), so that neither path is ever missing.
std::error_code exchange_directories(const std::filesystem::path& a, const std::filesystem::path& b);

// The file-system calls of a restore, one per step, so that tests can fail or stop it at each.
struct RestoreIo {
  base::FileSystem* files = &base::system_file_system();  // the marker's writes and removal
  std::function<std::error_code(const std::filesystem::path&, const std::filesystem::path&)> exchange =
      exchange_directories;
  std::function<std::error_code(const std::filesystem::path&)> remove_all =
      [](const std::filesystem::path& path) {
        std::error_code error;
        std::filesystem::remove_all(path, error);
        return error;
      };
};

// Puts the previous application directory back in place of the installed one and removes the one it
// replaces. The marker, naming the replaced directory by its identity, is written before the swap, and
// removed after the removal, so that a restore stopped at any step is finished by `finish_restore`. Once
// the swap is done the restore holds, also when the removal fails (the next start finishes it). Errors: no
// previous directory, the system's error of the marker or the swap.
Status restore_previous(const std::filesystem::path& app_dir, const RestoreIo& io = {});

// Finishes a restore that was stopped (called at start-up): a swap not made yet is made, a replaced
// directory left behind is removed, then the marker. The replaced directory is removed only while the
// program does not run from it, that is at a start after the swap. Nothing to do without a marker.
Status finish_restore(const std::filesystem::path& app_dir, const RestoreIo& io = {});

}  // namespace velkora::updater
