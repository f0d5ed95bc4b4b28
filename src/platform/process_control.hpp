#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.hpp"

namespace velkora::platform {

// How the start of a program ended.
struct StartOutcome {
  enum class Kind { up, exited, signaled, timed_out };
  Kind kind;
  int code = 0;  // the exit status or the signal

  // A start that did not come up, except an exit with status 0 (the program handed its launch over).
  bool failed() const { return kind != Kind::up && !(kind == Kind::exited && code == 0); }
  bool operator==(const StartOutcome&) const = default;
};

// Waits until the child `pid` listens at `socket` itself, or ends, for at most `limit`; a child that does
// neither in time is killed. A socket there of another process does not count, and a child seen listening
// is up whenever it ends afterwards.
StartOutcome wait_for_start(pid_t pid, const std::string& socket, std::chrono::steady_clock::duration limit);

// Process control for pages: "plugin:process|exit" ends the program, "plugin:process|restart" starts a new
// copy (the executable recorded at start-up, so also after an update replaced it) and ends this one once the
// copy has taken over as the running instance; when it does not, the command fails and this one goes on.
class ProcessControl final : public Service {
 public:
  // What a restart does, on a task, when the new program failed to start (it could not be started, or
  // `StartOutcome::failed`), before this one goes on; its error is added to the restart's.
  using FailedStart = std::function<Status()>;

  std::string_view name() const override { return "process"; }
  Status initialize(Application& app) override;
  void on_failed_start(FailedStart handler) { failed_start_ = std::move(handler); }
  const FailedStart& failed_start() const { return failed_start_; }
  // The commands of the family's table.
  static std::vector<std::string_view> command_names();

 private:
  FailedStart failed_start_;
};

}  // namespace velkora::platform
