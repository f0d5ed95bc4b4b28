#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "base/result.hpp"

namespace velkora::updater {

inline constexpr std::string_view kMoveIntoPlaceFailed = "Failed to move the new app into place";

// Runs a program with administrator rights (the system asks the user) and answers its exit status.
using ElevatedRunner = std::function<Result<int>(const std::vector<std::string>& argv)>;
// The system's runner: pkexec.
Result<int> run_with_pkexec(const std::vector<std::string>& argv);

// Renames a directory within one file system.
using DirectoryMove =
    std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>;
std::error_code move_directory(const std::filesystem::path& from, const std::filesystem::path& to);

// The installed application directory: the folder that holds the running executable.
std::filesystem::path installed_app_dir(const std::filesystem::path& executable);

// Unpacks a gzip tar archive into `into`, dropping the first path component of every entry. Answers the name
// of that common top-level directory. Errors: not a gzip tar, an empty archive, entries under different
// top-level names or outside their directory (absolute, ".."), a file that cannot be written.
Result<std::string> extract_package(std::span<const std::uint8_t> archive, const std::filesystem::path& into);

struct InstallPlan {
  std::filesystem::path app_dir;
  // The package's signature and the key it was verified against (Base64 of minisign files): the administrator
  // command verifies its own copy of the package again.
  std::string signature{};
  std::string public_key{};
  ElevatedRunner run_elevated = run_with_pkexec;
  DirectoryMove move = move_directory;
};

// Replaces the installed application directory with the package's directory, keeping the old one aside until
// the new one is in place and putting it back when that fails; once it is, the old one is kept as
// `previous_app_dir`. A directory the user may not change is
// replaced by one administrator command, from a copy of the package that only root can change and whose
// signature it checks (minisign). Errors: an extraction error, a package whose directory is named
// otherwise than the installed one, "Failed to move the new app into place" (administrator command refused or
// failed), the system's error of a move.
Status install_package(std::span<const std::uint8_t> archive, const InstallPlan& plan);

}  // namespace velkora::updater
