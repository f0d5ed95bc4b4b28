#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velkora::testing {

// A real HTTP/1.1 peer on 127.0.0.1 that answers every request with what its handler writes (the raw bytes of
// a response), one connection at a time, and records what it received.
class HttpPeer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (case-insensitive), or empty.
    std::string header(const std::string& name) const;
    // How many headers of that name arrived.
    std::size_t count(const std::string& name) const;
  };
  using Handler = std::function<std::string(const Request& request)>;

  explicit HttpPeer(Handler handler);
  ~HttpPeer();
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;

  std::uint16_t port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<Request> requests() const;
  void set_handler(Handler handler);

 private:
  void serve();
  void answer(int connection);

  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<Request> requests_;
  std::thread thread_;
};

// A peer on 127.0.0.1 that takes every connection, writes `answer` (one byte per `pace` when that is not
// zero) and then sends nothing more while it holds the connection open: with an empty answer, a server that
// accepts and never says a word.
class StallingPeer {
 public:
  explicit StallingPeer(std::string answer = {}, std::chrono::milliseconds pace = {});
  ~StallingPeer();
  StallingPeer(const StallingPeer&) = delete;
  StallingPeer& operator=(const StallingPeer&) = delete;

  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::size_t connections() const { return connections_.load(); }

 private:
  void serve();

  std::string answer_;
  std::chrono::milliseconds pace_;
  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::atomic<std::size_t> connections_{0};
  std::vector<int> held_;
  std::thread thread_;
};

// A port on 127.0.0.1 whose queue of connections waiting to be accepted is full, so that a new connection
// never completes.
class UnreachablePeer {
 public:
  UnreachablePeer();
  ~UnreachablePeer();
  UnreachablePeer(const UnreachablePeer&) = delete;
  UnreachablePeer& operator=(const UnreachablePeer&) = delete;

  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1;
  int queued_ = -1;
  std::uint16_t port_ = 0;
};

// A response with a Content-Length and "Connection: close"; `headers` are full lines without line ends.
std::string http_response(int status, const std::vector<std::string>& headers = {},
                          const std::string& body = {});

// The same with a JSON body and its Content-Type.
std::string json_response(int status, const std::string& json, const std::vector<std::string>& headers = {});

}  // namespace velkora::testing
