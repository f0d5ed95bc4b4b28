#include "net/tcp_socket.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/os_error.hpp"

namespace velkora::net {
namespace {

Error last_error() { return make_error(ErrorKind::system, base::os_error_text(errno)); }

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

bool is_loopback_address(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
  }
  if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    return IN6_IS_ADDR_LOOPBACK(&v6.sin6_addr);
  }
  return false;
}

TcpStream::TcpStream(TcpStream&& other) noexcept : fd_(std::exchange(other.fd_, -1)), peer_(other.peer_) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
  if (this != &other) {
    // The old descriptor has to be closed before it is overwritten, or it would leak; the
    // self-assignment check keeps this from closing the one being moved.
    close_fd(fd_);
    fd_ = std::exchange(other.fd_, -1);
    peer_ = other.peer_;
  }
  return *this;
}

TcpStream::~TcpStream() { close_fd(fd_); }

Status TcpStream::set_read_timeout(std::chrono::milliseconds timeout) {
  const int flags = ::fcntl(fd_, F_GETFL);
  // SO_RCVTIMEO only limits blocking reads: with O_NONBLOCK set, recv would fail at once instead
  // of waiting.
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) return last_error();
  timeval limit{};
  limit.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  // tv_usec must stay below one million, hence the split: 1500 ms becomes 1 s and 500000 us. A
  // timeout of zero means no limit.
  limit.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0) return last_error();
  return {};
}

Result<std::size_t> TcpStream::read(std::span<std::uint8_t> buffer) {
  for (;;) {
    const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
    // An empty buffer also gives 0, which a caller cannot tell from the peer's close.
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return last_error();
  }
}

Status TcpStream::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL: a peer that has gone away is an error here, not a SIGPIPE for the whole process.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // send may take only part of the bytes: if 4 of 10 go out, the loop continues with the
    // remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return {};
}

Result<TcpListener> TcpListener::bind_loopback() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return last_error();
  // From here the listener owns the descriptor, so the error returns below close it; their error
  // is built from errno before that close runs.
  TcpListener listener(fd);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return last_error();
  if (::listen(fd, SOMAXCONN) != 0) return last_error();
  return listener;
}

TcpListener::TcpListener(TcpListener&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpListener& TcpListener::operator=(TcpListener&& other) noexcept {
  if (this != &other) {
    close_fd(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

TcpListener::~TcpListener() { close_fd(fd_); }

Status TcpListener::set_nonblocking() {
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) return last_error();
  return {};
}

Result<std::uint16_t> TcpListener::local_port() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return last_error();
  return static_cast<std::uint16_t>(ntohs(address.sin_port));
}

Result<std::optional<TcpStream>> TcpListener::accept() {
  for (;;) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    const int fd = ::accept4(fd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (fd >= 0) return std::optional<TcpStream>(TcpStream(fd, peer));
    // A connection that was reset while it waited in the queue is gone; it is not a failure of the listener.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    // Only a listener made non-blocking gets here; otherwise accept4 waits for a connection.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return std::optional<TcpStream>();
    return last_error();
  }
}

}  // namespace velkora::net
