#include "platform/process_control.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "base/os_error.hpp"
#include "os/process.hpp"
#include "platform/bridge/command_table.hpp"
#include "platform/main_thread.hpp"
#include "platform/single_instance.hpp"

extern char** environ;

namespace velkora::platform {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(60);

bool listens(const std::string& socket_path) {
  struct stat status {};
  return lstat(socket_path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The new program must become the first instance instead of handing its launch over to this one, so this one
// stops listening before starting it and ends once the new one listens in its place. A program that cannot be
// started, ends first or does not listen in time is an error, and this one goes on as before.
void restart(Application& app, std::shared_ptr<Responder> responder) {
  auto* instance = app.service<SingleInstance>();
  const auto fail = [&app, instance, responder](std::string text) {
    if (instance != nullptr) instance->listen(app);
    responder->reject("The new version could not be started: " + std::move(text));
  };
  const auto executable = os::executable_path();
  if (!executable) return fail(executable.error());
  if (instance != nullptr) instance->release();
  std::string path = executable->string();
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    return fail(base::os_error_text(error));
  }
  if (instance == nullptr) {
    responder->resolve(nullptr);
    return app.exit(0);
  }
  const std::string socket = single_instance_socket_path(app.context().config.identifier);
  app.tasks().spawn([&app, fail, responder, pid, socket] {
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    std::string failure;
    while (failure.empty()) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        failure = WIFEXITED(status) ? "it ended with status " + std::to_string(WEXITSTATUS(status))
                                    : "it ended on signal " + std::to_string(WTERMSIG(status));
      } else if (listens(socket)) {
        return run_on_main([&app, responder] {
          responder->resolve(nullptr);
          app.exit(0);
        });
      } else if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        failure = "it did not start in time";
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    run_on_main([fail, failure] { fail(failure); });
  });
}

using ProcessCommand = NamedCommand<void (*)(Application&, Invocation&)>;
constexpr ProcessCommand kProcessCommands[] = {
    {"exit",
     [](Application& app, Invocation& call) {
       const auto code = call.args.find("code");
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

std::vector<std::string_view> ProcessControl::command_names() {
  return platform::command_names<ProcessCommand::Handler>(kProcessCommands);
}

Status ProcessControl::initialize(Application& app) {
  app.bridge().register_family("process", [&app](Invocation& call) { return process_command(app, call); });
  return {};
}

}  // namespace velkora::platform
