#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/result.hpp"

// Plain TCP sockets on the loopback interface. Errors are the system's texts (os_error_text).
namespace velkora::net {

// 127.0.0.0/8 or ::1.
bool is_loopback_address(const sockaddr_storage& address);

// One accepted connection; closed when destroyed.
class TcpStream {
 public:
  TcpStream(int fd, const sockaddr_storage& peer) : fd_(fd), peer_(peer) {}
  TcpStream(TcpStream&& other) noexcept;
  TcpStream& operator=(TcpStream&& other) noexcept;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;
  ~TcpStream();

  const sockaddr_storage& peer() const { return peer_; }

  // Blocking reads that give up after `timeout` with the system's time-out error.
  Status set_read_timeout(std::chrono::milliseconds timeout);
  // Bytes read into `buffer`; 0 when the peer has closed its side.
  Result<std::size_t> read(std::span<std::uint8_t> buffer);
  // Writes everything or stops at the first error.
  Status write_all(std::string_view bytes);

 private:
  int fd_;
  sockaddr_storage peer_;
};

// A listening socket on 127.0.0.1; closed when destroyed.
class TcpListener {
 public:
  // Bound to 127.0.0.1 on a port the system picks, listening.
  static Result<TcpListener> bind_loopback();

  TcpListener(TcpListener&& other) noexcept;
  TcpListener& operator=(TcpListener&& other) noexcept;
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;
  ~TcpListener();

  Status set_nonblocking();
  Result<std::uint16_t> local_port() const;
  // A waiting connection, nothing when none is waiting (non-blocking mode), or why accepting failed.
  Result<std::optional<TcpStream>> accept();

 private:
  explicit TcpListener(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace velkora::net
