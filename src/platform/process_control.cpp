#include "platform/process_control.hpp"

#include <spawn.h>

#include "os/process.hpp"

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

bool process_command(Application& app, Invocation& call) {
  const std::string_view command = call.command.substr(call.command.find('|') + 1);
  if (command == "exit") {
    const auto code = call.args.find("code");
    const int status = code != call.args.end() && code->is_number_integer() ? code->get<int>() : 0;
    call.responder->resolve(nullptr);
    app.exit(status);
  }
  if (command == "restart") {
    call.responder->resolve(nullptr);
    restart(app);
  }
  return false;
}

}  // namespace

Status ProcessControl::initialize(Application& app) {
  app.bridge().register_family("process", [&app](Invocation& call) { return process_command(app, call); });
  return {};
}

}  // namespace velkora::platform
