/*
 * Makes a second launch pass its working folder and arguments to the running program over a Unix
 * socket and then quit. At start-up the launch is encoded and offered to the socket; when no
 * instance is there, this process binds the socket itself and serves it from a task. A connection
 * carries one message, ended by the sender closing it, and connections are read one after another.
 * The listener's mutex guards the two flags and the current connection, through which `stop` wakes
 * the blocked task and waits for it to leave.
 */
#include "platform/single_instance.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/log.hpp"
#include "base/os_error.hpp"
#include "base/utf8.hpp"
#include "os/process.hpp"
#include "platform/deep_link.hpp"

namespace velkora::platform {
namespace {

// The length is given because a view made from the literal alone would end at the first NUL and be
// empty.
constexpr std::string_view kNulPair{"\0\0", 2};

std::optional<sockaddr_un> socket_address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path needs room for its closing NUL: with the 108 bytes Linux gives `sun_path`, 107
  // characters still fit.
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

const sockaddr* as_sockaddr(const sockaddr_un& address) {
  return reinterpret_cast<const sockaddr*>(&address);
}

// A send may take only part of the bytes, so the rest is offered again until none is left.
// MSG_NOSIGNAL turns a closed peer into an error here instead of a SIGPIPE that would end the
// program.
bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// The kernel records the peer's user when the connection is made, so the sender cannot state it
// falsely in the message.
bool from_own_user(int connection) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == geteuid();
}

}  // namespace

// Both sides have to arrive at the same path: "org.example.my-app" gives
// "/tmp/org_example_my_app_si.sock".
std::string single_instance_socket_path(std::string_view identifier) {
  std::string name(identifier);
  std::replace(name.begin(), name.end(), '-', '_');
  std::replace(name.begin(), name.end(), '.', '_');
  return "/tmp/" + name + "_si.sock";
}

// The folder, two NULs, then the arguments with one NUL between them: folder "/w" with "a" and "b"
// becomes "/w\0\0a\0b". Neither a path nor an argument can contain a NUL, so the first pair marks
// the end of the folder.
std::string encode_second_launch(const SecondLaunch& launch) {
  std::string message = launch.cwd;
  message += kNulPair;
  for (std::size_t i = 0; i < launch.args.size(); ++i) {
    if (i > 0) message += '\0';
    message += launch.args[i];
  }
  return message;
}

std::optional<SecondLaunch> parse_second_launch(std::string_view bytes) {
  if (!base::is_utf8(bytes)) return std::nullopt;
  SecondLaunch launch;
  std::string_view arguments;
  if (const auto pair = bytes.find(kNulPair); pair != std::string_view::npos) {
    launch.cwd = bytes.substr(0, pair);
    arguments = bytes.substr(pair + kNulPair.size());
  }
  // Empty arguments are kept: "a\0\0b" gives "a", "" and "b". Text without a separator gives one
  // argument, even when it is empty, as it is for a message that has no NUL pair.
  for (std::size_t start = 0;;) {
    const auto end = arguments.find('\0', start);
    launch.args.emplace_back(arguments.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return launch;
}

SecondLaunch this_launch() {
  SecondLaunch launch;
  std::error_code error;
  const std::string cwd = std::filesystem::current_path(error).string();
  // The receiver drops a whole message that is not UTF-8, so an unreadable folder is left empty
  // here and bad bytes in the arguments are replaced.
  if (!error && base::is_utf8(cwd)) launch.cwd = cwd;
  for (const std::string& arg : os::program_arguments())
    launch.args.push_back(base::replace_invalid_utf8(arg));
  return launch;
}

HandOver hand_over(const std::string& path, std::string_view message) {
  struct stat status {};
  // lstat does not follow a symbolic link, so a link at the path is seen as a link and fails the
  // socket check below.
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return HandOver::NoInstance;
    base::debug_log("single instance: cannot inspect " + path + ": " + base::os_error_text(errno));
    return HandOver::Failed;
  }
  if (!S_ISSOCK(status.st_mode) || status.st_uid != geteuid()) {
    base::debug_log("single instance: " + path + " is not a socket of this user; left alone");
    return HandOver::Failed;
  }
  const auto address = socket_address(path);
  if (!address) return HandOver::Failed;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return HandOver::Failed;
  if (::connect(fd, as_sockaddr(*address), sizeof *address) != 0) {
    const int error = errno;
    ::close(fd);
    // A refused connection means a socket file that nobody listens on, such as one left by a
    // program that crashed; ENOENT means it went away after the check above. Either way the path
    // is free to be taken over.
    if (error == ECONNREFUSED || error == ENOENT) return HandOver::NoInstance;
    base::debug_log("single instance: cannot connect to " + path + ": " + base::os_error_text(error));
    return HandOver::Failed;
  }
  const bool sent = send_all(fd, message);
  if (!sent) base::debug_log("single instance: cannot send the message: " + base::os_error_text(errno));
  ::close(fd);
  return sent ? HandOver::Delivered : HandOver::Failed;
}

Result<std::shared_ptr<InstanceListener>> InstanceListener::bind(std::string path) {
  const auto address = socket_address(path);
  if (!address) return make_error("socket path too long: " + path);
  // Binding fails while anything exists at the path, so a leftover socket has to go first. Callers
  // therefore make sure beforehand that no running instance is using it.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return make_error(ErrorKind::system, "cannot remove " + path + ": " + base::os_error_text(errno));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return make_error(ErrorKind::system, base::os_error_text(errno));
  struct stat status {};
  if (::bind(fd, as_sockaddr(*address), sizeof *address) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
      lstat(path.c_str(), &status) != 0) {
    const int error = errno;
    ::close(fd);
    return make_error(ErrorKind::system, "cannot listen at " + path + ": " + base::os_error_text(error));
  }
  return std::shared_ptr<InstanceListener>(
      new InstanceListener(std::move(path), fd, status.st_dev, status.st_ino));
}

InstanceListener::~InstanceListener() { ::close(fd_); }

void InstanceListener::serve(const std::function<void(SecondLaunch)>& on_message) {
  {
    std::lock_guard lock(mutex_);
    // `stop` may have come before the task got to run; there is then nothing to serve.
    if (stopping_) return;
    serving_ = true;
  }
  while (true) {
    // Waits without the lock, or `stop` could never take it to set the flag and wake this call.
    const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    {
      std::lock_guard lock(mutex_);
      if (stopping_) {
        if (connection >= 0) ::close(connection);
        break;
      }
      if (connection < 0) continue;
      // Published under the lock so that `stop` can also cut short a read from a sender that never
      // closes.
      connection_ = connection;
    }
    std::optional<std::string> message = read_connection(connection);
    {
      std::lock_guard lock(mutex_);
      // Cleared and closed under one lock, so `stop` cannot shut down a descriptor number that has
      // since been reused.
      connection_ = -1;
      ::close(connection);
      // A stream cut short by `stop` is no message.
      if (stopping_) break;
    }
    if (!message) continue;
    if (auto launch = parse_second_launch(*message)) {
      on_message(std::move(*launch));
    } else {
      base::debug_log("single instance: dropped a message that is not UTF-8");
    }
  }
  std::lock_guard lock(mutex_);
  serving_ = false;
  served_.notify_all();
}

std::optional<std::string> InstanceListener::read_connection(int connection) {
  if (!from_own_user(connection)) {
    base::debug_log("single instance: ignored a connection from another user");
    return std::nullopt;
  }
  std::string bytes;
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(connection, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      // The sender has closed its end, so the message is complete.
      return bytes;
    } else if (errno != EINTR) {
      return std::nullopt;
    }
  }
}

// May be called again. It returns only once `serve` has left its loop, so calling it from the
// message callback would wait for itself forever.
void InstanceListener::stop() {
  std::unique_lock lock(mutex_);
  if (!stopping_) {
    stopping_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    if (connection_ >= 0) ::shutdown(connection_, SHUT_RDWR);
  }
  served_.wait(lock, [this] { return !serving_; });
  // Another instance may have taken the path since; its socket stays.
  struct stat status {};
  if (lstat(path_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_) {
    ::unlink(path_.c_str());
  }
}

Status SingleInstance::initialize(Application& app) {
  const std::string path = single_instance_socket_path(app.context().config.identifier);
  switch (hand_over(path, encode_second_launch(this_launch()))) {
    case HandOver::Delivered:
      base::debug_log("single instance: handed over to the running instance");
      // _Exit skips the usual clean-up, including the flushing of standard streams, so buffered
      // output is written out first.
      std::fflush(nullptr);
      std::_Exit(0);
    case HandOver::Failed:
      // A failed hand-over is no start-up error: the program runs, but without taking the socket.
      base::debug_log("single instance: going on without single-instance behaviour");
      return {};
    case HandOver::NoInstance:
      break;
  }
  listen(app);
  return {};
}

void SingleInstance::listen(Application& app) {
  auto listener = InstanceListener::bind(single_instance_socket_path(app.context().config.identifier));
  if (!listener) {
    base::debug_log("single instance: " + listener.error() + "; going on without single-instance behaviour");
    return;
  }
  listener_ = std::move(listener.value());
  // The task holds its own share of the listener, so the socket stays open while it serves even
  // after `listener_` is reset, and its own copy of the callback. The application is held by
  // reference and has to outlive the task.
  app.tasks().spawn([listener = listener_, &app, callback = callback_] {
    listener->serve([&app, &callback](SecondLaunch launch) {
      // Links are looked for first, because the callback below takes the arguments away.
      if (auto* links = app.service<DeepLink>()) links->handle_arguments(launch.args);
      callback(app, std::move(launch.args), std::move(launch.cwd));
    });
  });
}

void SingleInstance::shutdown(Application&) { release(); }

// Does nothing without a listener, so a restart may release the socket and `shutdown` may follow.
// Afterwards `listen` can bind a new one.
void SingleInstance::release() {
  if (listener_) listener_->stop();
  listener_.reset();
}

}  // namespace velkora::platform
