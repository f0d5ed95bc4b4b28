#include "platform/process_control.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/single_instance.hpp"
#include "support/temp_dir.hpp"

namespace velkora::platform {
namespace {

using namespace std::chrono_literals;
using Kind = StartOutcome::Kind;

// A forked child that runs `body` and ends with its answer.
pid_t start_child(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  return pid;
}

// The restart's wait on real child processes. Another program may still hold a socket at the path (the one
// being replaced is still ending, or another start took it): only a socket of the new program counts.
TEST(RestartWait, TellsTheNewProgramComingUpFromItsEnd) {
  const velkora::testing::TempDir dir;
  const std::string socket = (dir.path() / "instance.sock").string();
  const auto listen_then_wait = [&socket] {
    auto listener = InstanceListener::bind(socket);
    if (!listener) return 9;
    pause();
    return 0;
  };
  const struct RestartCase {
    const char* name;
    bool held_by_another;
    std::function<int()> child;
    StartOutcome outcome;
    bool failed;
  } cases[] = {
      {"the new program listens", false, listen_then_wait, {Kind::up}, false},
      {"it listens where another one's socket was", true, listen_then_wait, {Kind::up}, false},
      {"it ends while another one listens",
       true,
       [] {
         usleep(300'000);
         return 3;
       },
       {Kind::exited, 3},
       true},
      {"it ends at once", false, [] { return 3; }, {Kind::exited, 3}, true},
      {"it hands its launch over", false, [] { return 0; }, {Kind::exited, 0}, false},
      {"it is ended by a signal",
       false,
       [] {
         raise(SIGTERM);
         return 0;
       },
       {Kind::signaled, SIGTERM},
       true},
  };
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    std::filesystem::remove(socket, ignored);
    pid_t other = 0;
    if (c.held_by_another) {
      other = start_child(listen_then_wait);
      while (!std::filesystem::exists(socket)) std::this_thread::sleep_for(10ms);
    }
    const pid_t pid = start_child(c.child);
    ASSERT_GT(pid, 0);
    const StartOutcome outcome = wait_for_start(pid, socket, 30s);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(outcome.failed(), c.failed);
    for (const pid_t running : {outcome.kind == Kind::up ? pid : 0, other}) {
      if (running == 0) continue;
      kill(running, SIGKILL);
      waitpid(running, nullptr, 0);
    }
  }
}

TEST(RestartWait, KillsAProgramThatDoesNotComeUpInTime) {
  const velkora::testing::TempDir dir;
  const pid_t pid = start_child([] {
    pause();
    return 0;
  });
  const StartOutcome outcome = wait_for_start(pid, (dir.path() / "instance.sock").string(), 200ms);
  EXPECT_EQ(outcome, StartOutcome{Kind::timed_out});
  EXPECT_TRUE(outcome.failed());
  // Reaped: no such child any more.
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace velkora::platform
