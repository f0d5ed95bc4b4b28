#include "platform/process_control.hpp"

#include <spawn.h>

#include "os/process.hpp"
#include "platform/bridge/command_table.hpp"

extern char** environ;

namespace velkora::platform {
namespace {

[[noreturn]] void restart(Application& app) {
  if (const auto executable = os::executable_path()) {
    std::string path = executable->string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
  }
  app.exit(0);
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
    {"restart",
     [](Application& app, Invocation& call) {
       call.responder->resolve(nullptr);
       restart(app);
     }},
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
