/*
 * Runs a child program to its end and reads this process's own arguments and executable path from
 * /proc, so those two work without access to main's parameters.
 */
#include "os/process.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "base/os_error.hpp"

extern char** environ;

namespace velkora::os {

Result<int> run_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return make_error("no program given");
  // posix_spawnp wants pointers to mutable characters, so they point into this copy, which must
  // not change until the spawn is done.
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (auto& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno. A name without a slash is looked up in PATH.
  if (const int rc = posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ); rc != 0) {
    return make_error(ErrorKind::system, base::os_error_text(rc));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return make_error(ErrorKind::system, base::os_error_text(errno));
  }
  // Exit code 3 gives 3, while death by signal 9 gives 137, as shells report it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> program_arguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Each argument ends with a NUL byte.
  std::vector<std::string> args;
  std::size_t start = 0;
  // "a", NUL, "b", NUL gives "a" and "b"; empty arguments are kept, and an unreadable file gives
  // an empty list.
  for (std::size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', start)) {
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

Result<std::filesystem::path> executable_path() {
  // The link is read once, at the first call, and that result, even an error, is returned from
  // then on.
  static const Result<std::filesystem::path> path = []() -> Result<std::filesystem::path> {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
      return make_error(ErrorKind::system, "cannot find this program: " + base::os_error_text(error));
    return executable;
  }();
  return path;
}

}  // namespace velkora::os
