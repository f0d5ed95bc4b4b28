#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velkora::testing {

// A child process started from an argument vector, with its standard error captured.
class ChildProcess {
 public:
  // `env` entries override or add to the test's own environment; an empty value removes the variable.
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Exit status once the child has ended within `timeout` (128 + signal for a killed child), else nothing.
  std::optional<int> wait_for(std::chrono::milliseconds timeout);
  bool running();
  void kill_now();
  // Everything the child wrote to standard error so far (reads what is available without blocking).
  const std::string& stderr_text();

 private:
  pid_t pid_ = -1;
  int stderr_fd_ = -1;
  std::optional<int> status_;
  std::string stderr_;
};

}  // namespace velkora::testing
