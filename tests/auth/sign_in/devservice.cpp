/*
 * Runs the devservice as a node child process and talks to its control API over HTTP. The start
 * step spawns the child with its output on a pipe, and ready_line waits there for the line that
 * carries the addresses, which are then stored in the object. The object exists before the child
 * does, so an early return after the spawn still stops the process through the destructor. The
 * child's pid is the state that links the two: zero or less means there is nothing to stop.
 */
#include "devservice.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "auth/random_text.hpp"
#include "net/http_client.hpp"

// POSIX leaves this declaration to the program.
extern char** environ;

namespace velkora::testing {
namespace {

namespace fs = std::filesystem;
constexpr auto kStartTimeout = std::chrono::seconds(60);

// Reads the child's standard output until its ready line.
std::optional<std::string> ready_line(int fd) {
  // Kept across reads, as the ready line can arrive in several parts or behind other output.
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd poll_fd{fd, POLLIN, 0};
    // The 200 ms limit brings the loop back to the deadline check when the child stays silent; an
    // interrupted poll is simply tried again.
    if (::poll(&poll_fd, 1, 200) <= 0) continue;
    char chunk[1024];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // Zero means that the write end is closed, usually because the child exited, so waiting longer
    // gains nothing.
    if (n <= 0) return std::nullopt;
    output.append(chunk, static_cast<std::size_t>(n));
    const auto ready = output.find("devservice: ready;");
    // The newline must have come too, or a half-received line could yield a cut-off address.
    if (ready != std::string::npos && output.find('\n', ready) != std::string::npos) {
      return output.substr(ready, output.find('\n', ready) - ready);
    }
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Devservice> Devservice::start(std::string& why) {
  const fs::path root = fs::path(VELKORA_SOURCE_DIR) / "devservice";
  if (!fs::exists(root / "node_modules" / "tsx")) {
    why = "devservice is not installed (./dev setup installs it)";
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<Devservice> owned(new Devservice());
  Devservice& service = *owned;
  service.password_ = auth::random_base64url(12);
  int out[2];
  // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 makes on its
  // standard output lacks the flag and stays open.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  posix_spawn_file_actions_adddup2(&actions, null_fd, STDERR_FILENO);
  // Lets the relative `src/main.ts` and the tsx package resolve from the devservice directory.
  posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    // An inherited password is dropped so that the child sees a single entry, the one added below.
    if (!std::string_view(*e).starts_with("DEVSERVICE_TEST_PASSWORD=")) env_text.emplace_back(*e);
  }
  env_text.push_back("DEVSERVICE_TEST_PASSWORD=" + service.password_);
  std::vector<char*> envp;
  // Pointers are taken only once env_text is complete, since a later push_back could move the
  // strings.
  for (std::string& entry : env_text) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // Port 0 lets the system choose; the ready line reports the result.
  std::vector<std::string> args{"node", "--import",       "tsx", "src/main.ts", "--port",
                                "0",    "--control-port", "0"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Returns an error number instead of setting errno.
  const int spawned = ::posix_spawnp(&service.pid_, "node", &actions, nullptr, argv.data(), envp.data());
  // The parent's write end is closed next, as ready_line would otherwise never see end of file if
  // the child died.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(null_fd);
  if (spawned != 0) {
    ::close(out[0]);
    // A failed spawn leaves the pid unspecified, and the destructor must not signal it.
    service.pid_ = -1;
    why = "node could not be started";
    return nullptr;
  }
  const std::optional<std::string> line = ready_line(out[0]);
  ::close(out[0]);
  std::smatch match;
  // The matches point into `line`, which has to outlive their use below.
  static const std::regex kReady(R"(issuer (\S+); product (\S+); control (\S+))");
  if (!line || !std::regex_search(*line, match, kReady)) {
    why = "devservice did not report ready";
    return nullptr;  // the destructor stops the child
  }
  service.issuer_ = match[1];
  service.origin_ = match[2];
  service.control_ = match[3];
  return owned;
}

// Asks first, then polls up to 50 times at 100 ms, about 5 seconds, before it kills the child.
// Each path ends in a waitpid, so no zombie stays behind.
Devservice::~Devservice() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
    ::usleep(100'000);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
}

// Throws when the call fails or the status is 400 or more, so a test stops at the broken setup
// step. A null body sends neither content nor a content type.
nlohmann::json Devservice::control(const std::string& method, const std::string& path,
                                   const nlohmann::json& body) const {
  auto client = net::create_http_client({}).value();
  net::HttpRequest request{method, control_ + path, {}, {}};
  if (!body.is_null()) {
    request.headers.push_back({"Content-Type", "application/json"});
    request.body = body.dump();
  }
  const auto response = client->send(request);
  if (!response || response->status >= 400)
    throw std::runtime_error("control call failed: " + method + " " + path);
  return response->body.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(response->body);
}

}  // namespace velkora::testing
