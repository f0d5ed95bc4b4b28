/*
 * Carries out the pages' process commands: ending the program, and replacing it with a fresh copy
 * of its executable. A restart gives up the single-instance socket, spawns the copy and leaves a
 * task to poll until the copy listens, ends or runs out of time. The outcome goes back to the main
 * thread, which either answers the page and exits or listens again and rejects the call. The
 * socket has to be given up before the spawn, or the copy could hand its launch over to this
 * program and quit.
 */
#include "platform/process_control.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "base/log.hpp"
#include "base/os_error.hpp"
#include "os/process.hpp"
#include "platform/bridge/command_table.hpp"
#include "platform/main_thread.hpp"
#include "platform/single_instance.hpp"

extern char** environ;

namespace velkora::platform {
namespace {

namespace fs = std::filesystem;

constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr std::string_view kListening = "00010000";  // the flag of a socket that accepts connections

// Whether the process `pid` holds a socket that listens at `path`: one of the system's Unix sockets bound
// there is among the process's open files.
bool listens_at(pid_t pid, const std::string& path) {
  std::ifstream table("/proc/net/unix");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, references, protocol, flags, type, state, inode, name;
    // A socket without a path has one field fewer, so reading `name` fails and the line is
    // skipped.
    if (!(fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> name)) continue;
    if (name != path || flags != kListening) continue;
    // A process's descriptor links show a socket by its inode number, as in "socket:[12345]",
    // which ties the table's line to the process.
    const std::string socket = "socket:[" + inode + "]";
    std::error_code error;
    // For a process that has ended or whose folder cannot be read, `error` is set and the loop is
    // not entered.
    for (fs::directory_iterator fd("/proc/" + std::to_string(pid) + "/fd", error), end; !error && fd != end;
         fd.increment(error)) {
      std::error_code unreadable;
      if (fs::read_symlink(fd->path(), unreadable).string() == socket) return true;
    }
  }
  return false;
}

std::string describe(const StartOutcome& outcome) {
  switch (outcome.kind) {
    case StartOutcome::Kind::exited:
      return "it ended with status " + std::to_string(outcome.code);
    case StartOutcome::Kind::signaled:
      return "it ended on signal " + std::to_string(outcome.code);
    case StartOutcome::Kind::timed_out:
      return "it did not start in time";
    case StartOutcome::Kind::up:
      break;
  }
  return {};
}

// The new program must become the first instance instead of handing its launch over to this one, so this one
// stops listening before starting it and ends once the new one listens in its place. A program that cannot be
// started, ends first or does not listen in time is an error, and this one goes on as before.
void restart(Application& app, std::shared_ptr<Responder> responder) {
  auto* instance = app.service<SingleInstance>();
  const auto fail = [&app, instance, responder](std::string text) {
    // Takes the socket back before rejecting; without it, later launches would no longer find this
    // instance.
    if (instance != nullptr) instance->listen(app);
    text = "The new version could not be started: " + std::move(text);
    base::debug_log("restart: " + text);
    responder->reject(std::move(text));
  };
  const auto executable = os::executable_path();
  if (!executable) return fail(executable.error());
  const auto* control = app.service<ProcessControl>();
  // Copied here, so the task works with its own handler and does not reach into the service.
  ProcessControl::FailedStart handler = control != nullptr ? control->failed_start() : nullptr;
  // On a task: putting the previous version back moves and removes folders.
  const auto failed_start = [fail, handler](std::string failure) {
    if (handler) {
      // Both errors reach the page in one text, as in "it ended with status 3; " followed by the
      // handler's error.
      if (Status handled = handler(); !handled) failure += "; " + handled.error();
    }
    run_on_main([fail, failure] { fail(failure); });
  };
  if (instance != nullptr) instance->release();
  std::string path = executable->string();
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    return app.tasks().spawn([failed_start, text = base::os_error_text(error)] { failed_start(text); });
  }
  // Without the single-instance service there is no socket to watch, so a successful spawn already
  // counts as the copy having started.
  if (instance == nullptr) {
    responder->resolve(nullptr);
    return app.exit(0);
  }
  const std::string socket = single_instance_socket_path(app.context().config.identifier);
  app.tasks().spawn([&app, fail, failed_start, responder, pid, socket] {
    const StartOutcome outcome = wait_for_start(pid, socket, kStartLimit);
    if (outcome.kind == StartOutcome::Kind::up) {
      // The task only waits; the answer and the exit are handed to the main thread, with the
      // answer first so that it is given before the program begins to end.
      return run_on_main([&app, responder] {
        responder->resolve(nullptr);
        app.exit(0);
      });
    }
    if (outcome.failed()) return failed_start(describe(outcome));
    // An exit with status 0 lands here. The copy did not take over, so the call is still rejected,
    // but it did not fail either, so the failed-start handler is not run.
    run_on_main([fail, failure = describe(outcome)] { fail(failure); });
  });
}

using ProcessCommand = NamedCommand<void (*)(Application&, Invocation&)>;
constexpr ProcessCommand kProcessCommands[] = {
    {"exit",
     [](Application& app, Invocation& call) {
       const auto code = call.args.find("code");
       // A missing code, or one that is not a whole number, such as 1.5 or the string "3", counts
       // as 0.
       const int status = code != call.args.end() && code->is_number_integer() ? code->get<int>() : 0;
       call.responder->resolve(nullptr);
       app.exit(status);
     }},
    {"restart", [](Application& app, Invocation& call) { restart(app, call.responder); }},
};

bool process_command(Application& app, Invocation& call) {
  const ProcessCommand* command = find_command<ProcessCommand::Handler>(kProcessCommands, call.command);
  if (command == nullptr) return false;
  command->handle(app, call);
  return true;
}

}  // namespace

// Polls every 20 milliseconds and so blocks its thread for about as long as `limit`. The process
// has to be a child of this one, or waitpid could not report its end.
StartOutcome wait_for_start(pid_t pid, const std::string& socket, std::chrono::steady_clock::duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (listens_at(pid, socket)) return {StartOutcome::Kind::up};
    int status = 0;
    // WNOHANG makes this return 0 while the child still runs. A match also reaps the child, after
    // which `pid` may belong to another process and must not be used.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? StartOutcome{StartOutcome::Kind::exited, WEXITSTATUS(status)}
                               : StartOutcome{StartOutcome::Kind::signaled, WTERMSIG(status)};
    }
    if (std::chrono::steady_clock::now() > deadline) {
      // The kill also keeps a slow child from taking the socket later, when this program listens
      // again; the wait then reaps it.
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return {StartOutcome::Kind::timed_out};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<std::string_view> ProcessControl::command_names() {
  return platform::command_names<ProcessCommand::Handler>(kProcessCommands);
}

Status ProcessControl::initialize(Application& app) {
  app.bridge().register_family("process", [&app](Invocation& call) { return process_command(app, call); });
  return {};
}

}  // namespace velkora::platform
