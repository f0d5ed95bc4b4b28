#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/application.hpp"

namespace velkora::platform {

// "/tmp/" + the identifier with "-" and "." as "_" + "_si.sock".
std::string single_instance_socket_path(std::string_view identifier);

// What a second launch hands to the running instance.
struct SecondLaunch {
  std::string cwd;
  std::vector<std::string> args;  // the program path first

  bool operator==(const SecondLaunch&) const = default;
};

// The working directory, two NUL bytes, then the arguments joined by single NUL bytes; no terminator.
std::string encode_second_launch(const SecondLaunch& launch);
// Splits once at the first NUL pair (none: both parts empty), then the arguments at each NUL.
// Nothing when the bytes are not UTF-8.
std::optional<SecondLaunch> parse_second_launch(std::string_view bytes);
// This process as a second launch: its current directory (empty when unreadable or not UTF-8) and its
// arguments, invalid UTF-8 replaced by U+FFFD.
SecondLaunch this_launch();

enum class HandOver {
  Delivered,   // a running instance took the message
  NoInstance,  // nothing listens at the path: this process is the first instance
  Failed,      // anything else: go on without single-instance behaviour
};

// The client half. The path sits in world-writable /tmp, so only a socket owned by our own user is
// connected to; another user's file there counts as a failure and is left alone.
HandOver hand_over(const std::string& path, std::string_view message);

// The first instance's listening socket.
class InstanceListener {
 public:
  // Replaces the stale file at `path` (left by an instance that crashed) and listens there.
  static Result<std::shared_ptr<InstanceListener>> bind(std::string path);
  ~InstanceListener();
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

  const std::string& path() const { return path_; }
  // Accepts connections one at a time until `stop`; each message from a process of our own user goes to
  // `on_message`. Connections from other users and streams that are not UTF-8 are dropped.
  void serve(const std::function<void(SecondLaunch)>& on_message);
  // Makes `serve` return (waiting for a message in hand to be finished) and removes the socket file if it
  // is still the one bound here.
  void stop();

 private:
  InstanceListener(std::string path, int fd, dev_t device, ino_t inode)
      : path_(std::move(path)), fd_(fd), device_(device), inode_(inode) {}
  std::optional<std::string> read_connection(int connection);

  std::string path_;
  int fd_;
  dev_t device_;
  ino_t inode_;
  std::mutex mutex_;
  std::condition_variable served_;
  bool stopping_ = false;
  bool serving_ = false;
  int connection_ = -1;
};

// Keeps the program to one running instance: a second launch hands its working directory and arguments
// to the first one and exits with status 0 before any window exists. Arguments that are links of the
// program's scheme go on to the link service.
class SingleInstance final : public Service {
 public:
  using Callback = std::function<void(Application&, std::vector<std::string> args, std::string cwd)>;

  explicit SingleInstance(Callback callback) : callback_(std::move(callback)) {}
  std::string_view name() const override { return "single-instance"; }
  Status initialize(Application& app) override;
  void shutdown(Application& app) override;

  // Stops listening, so that a program started now becomes the first instance (a restart).
  void release();
  // Listens again after `release`; a failure only goes on without single-instance behaviour.
  void listen(Application& app);

 private:
  Callback callback_;
  std::shared_ptr<InstanceListener> listener_;
};

}  // namespace velkora::platform
