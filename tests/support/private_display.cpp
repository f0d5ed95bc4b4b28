/*
 * Starts an Xvfb server for the test process, reads the display number it reports through a pipe
 * and points DISPLAY there, so programs started later with this environment use it. The server
 * picks the number itself, which keeps parallel tests from competing for one. start() returns
 * nothing on success and a reason on failure; the destructor ends the server.
 */
#include "support/private_display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace velkora::testing {
namespace {

constexpr int kDisplayFd = 3;  // where the server writes its display number
constexpr auto kStartTimeout = std::chrono::seconds(30);

}  // namespace

PrivateDisplay::~PrivateDisplay() {
  // Without a server there is nothing to end, and kill() with 0 or -1 would signal a whole group
  // of processes.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // Waits until the server is gone and leaves no zombie behind.
  waitpid(pid_, &status, 0);
}

std::optional<std::string> PrivateDisplay::start() {
  int fds[2];
  // Close-on-exec keeps the original pipe ends out of the server, which gets only the copy made
  // below.
  if (pipe2(fds, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
  // The server's own output stays out of the test's pipes, which the test runner waits on.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args{
      "Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Returns the error number itself and does not set errno, hence strerror(rc) below.
  const int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    // The id is unspecified after a failed spawn; this value makes the destructor skip it.
    pid_ = -1;
    return std::string("cannot start Xvfb: ") + std::strerror(rc);
  }

  // The number arrives, ended by a newline, once the server accepts connections.
  std::string number;
  // One deadline covers all reads, so a number arriving in pieces does not extend the wait.
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (number.empty() || number.back() != '\n') {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[16];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    // Zero means that the server closed its end, for example by exiting early.
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (number.empty() || number.back() != '\n') return std::string("Xvfb did not report a display in time");
  // Without its newline, a report of "99" becomes the display ":99".
  number.pop_back();
  setenv("DISPLAY", (":" + number).c_str(), 1);
  unsetenv("XAUTHORITY");  // the server was started without one
  return std::nullopt;
}

}  // namespace velkora::testing
