/*
 * Starts a program found through PATH with this process's environment, blocks until it ends and
 * turns its end into one number.
 */
#include "platform/process.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/os_error.hpp"

extern char** environ;

namespace velkora::platform {

Result<int> run_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return make_error("no program given");
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (auto& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  if (const int rc = posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ); rc != 0) {
    return make_error(os_error_text(rc));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return make_error(os_error_text(errno));
  }
  // A program ended by signal 9 gives 137, as a shell reports it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace velkora::platform
