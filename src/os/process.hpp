#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace velkora::os {

// Starts `argv[0]` (found through PATH) with the given arguments, never through a shell, inheriting standard
// input, output and error, and waits for it. The result is the exit status (128 + signal when killed); the
// error is the system's description of why it could not start.
Result<int> run_program(const std::vector<std::string>& argv);

// This process's own arguments, the program path first, as the system holds them (main takes no argv).
std::vector<std::string> program_arguments();

// This program's executable, as it was when first asked (the process asks at start-up): once an update has
// replaced the installed files, the kernel's link names the removed file.
Result<std::filesystem::path> executable_path();

}  // namespace velkora::os
