/*
 * Runs small TCP servers on loopback inside the test process, so that client code can be tested
 * over real sockets. HttpPeer and StallingPeer each pair a listener and a stop pipe with one
 * thread: the constructor starts it last, it loops over next_connection, and the destructor writes
 * to the pipe and joins before it closes any descriptor. HttpPeer reads a request, records it and
 * sends what the handler returns, while StallingPeer sends fixed bytes and keeps its sockets open.
 * UnreachablePeer has no thread and fills its own accept queue. http_response and json_response
 * build raw text that a handler can return.
 */
#include "net/http_peer.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace velkora::testing {
namespace {

// The next connection to `listener`, or -1 once the stop pipe is written.
int next_connection(int listener, int stop) {
  for (;;) {
    pollfd fds[2] = {{listener, POLLIN, 0}, {stop, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // The stop pipe is checked before the listener, so a shutdown wins even when a connection is
    // waiting too. Its byte is never read, so the pipe stays readable for later polls.
    if (fds[1].revents != 0) return -1;
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) return connection;
  }
}

bool iequals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower needs a value that fits an unsigned char, and a plain char above 127 may be
    // negative, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Blank text has no first character to keep, and substr would throw if it were given npos as its
  // start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A status not listed still gets a phrase: 418 gives "HTTP/1.1 418 Status".
const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// Reads the head and a body of Content-Length bytes; false when the peer went away first.
bool read_request(int connection, HttpPeer::Request& request) {
  std::string data;
  char chunk[4096];
  std::size_t head_end = std::string::npos;
  // One recv may bring any part of the stream, so the blank line can be split between two chunks.
  // Searching all the data so far, not just the new chunk, still finds it.
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    data.append(chunk, static_cast<std::size_t>(got));
  }
  const std::string head = data.substr(0, head_end);
  std::size_t line_end = head.find("\r\n");
  const std::string request_line = head.substr(0, line_end);
  const auto space = request_line.find(' ');
  request.method = request_line.substr(0, space);
  // The target lies between the first and the last space. In "GET /a HTTP/1.1" these are at 3 and
  // 6, so substr(4, 2) gives "/a".
  request.target = request_line.substr(space + 1, request_line.rfind(' ') - space - 1);
  std::size_t content_length = 0;
  // line_end is the line break before the next header, so that header starts two characters later.
  // The last header has no break after it, because head stops before the blank line: next is npos,
  // the line takes the rest and the loop ends.
  while (line_end != std::string::npos && line_end < head.size()) {
    const std::size_t next = head.find("\r\n", line_end + 2);
    const std::string line =
        head.substr(line_end + 2, next == std::string::npos ? std::string::npos : next - line_end - 2);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
      request.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
      if (iequals(request.headers.back().first, "Content-Length")) {
        content_length = std::stoul(request.headers.back().second);
      }
    }
    line_end = next;
  }
  // The recv that completed the head may have brought body bytes too. They are kept, and the loop
  // below fetches what is still lacking; without a Content-Length it fetches nothing.
  request.body = data.substr(head_end + 4);
  while (request.body.size() < content_length) {
    const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    request.body.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

// A socket listening on 127.0.0.1 with `backlog`, and its port.
std::pair<int, std::uint16_t> listen_loopback(int backlog) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays zero, which makes bind pick a free one; getsockname then writes the chosen port
  // into the same struct.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, backlog) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  return {fd, ntohs(address.sin_port)};
}

bool send_all(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take just part of the bytes, so the view shrinks by what went out. MSG_NOSIGNAL
    // makes a closed connection an error return here, where SIGPIPE would end the test process.
    const ssize_t n = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string HttpPeer::Request::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (iequals(key, name)) return value;
  }
  return {};
}

std::size_t HttpPeer::Request::count(const std::string& name) const {
  std::size_t n = 0;
  for (const auto& header : headers) n += iequals(header.first, name) ? 1 : 0;
  return n;
}

HttpPeer::HttpPeer(Handler handler) : handler_(std::move(handler)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(stop_pipe_, O_CLOEXEC) != 0) {
    throw std::runtime_error("HttpPeer: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // serve() uses the listener, the pipe and the handler at once, so all three must be ready before
  // this.
  thread_ = std::thread([this] { serve(); });
}

HttpPeer::~HttpPeer() {
  (void)::write(stop_pipe_[1], "x", 1);
  thread_.join();
  ::close(listener_);
  ::close(stop_pipe_[0]);
  ::close(stop_pipe_[1]);
}

// Returns a copy made under the lock, so a test can look through it while the thread goes on
// recording.
std::vector<HttpPeer::Request> HttpPeer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

// Takes effect from the next request recorded; an answer under way has its own copy of the old
// handler.
void HttpPeer::set_handler(Handler handler) {
  const std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void HttpPeer::serve() {
  for (;;) {
    const int connection = next_connection(listener_, stop_pipe_[0]);
    if (connection < 0) return;
    answer(connection);
    ::close(connection);
  }
}

void HttpPeer::answer(int connection) {
  Request request;
  // A request cut short is neither recorded nor answered, and serve() just closes the connection.
  if (!read_request(connection, request)) return;
  Handler handler;
  {
    // The lock ends before the handler runs, so a handler may call requests() or set_handler() on
    // this peer without a deadlock. Its own request is already in the list by then.
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
    handler = handler_;
  }
  const std::string response = handler(request);
  std::size_t sent = 0;
  while (sent < response.size()) {
    const ssize_t n = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(connection, SHUT_WR);
}

StallingPeer::StallingPeer(std::string answer, std::chrono::milliseconds pace)
    : answer_(std::move(answer)), pace_(pace) {
  std::tie(listener_, port_) = listen_loopback(16);
  if (::pipe2(stop_pipe_, O_CLOEXEC) != 0) throw std::runtime_error("StallingPeer: no pipe");
  thread_ = std::thread([this] { serve(); });
}

StallingPeer::~StallingPeer() {
  (void)::write(stop_pipe_[1], "x", 1);
  // After the join the thread no longer touches held_, so the loop below needs no lock.
  thread_.join();
  for (const int connection : held_) ::close(connection);
  ::close(listener_);
  ::close(stop_pipe_[0]);
  ::close(stop_pipe_[1]);
}

void StallingPeer::serve() {
  for (;;) {
    const int connection = next_connection(listener_, stop_pipe_[0]);
    if (connection < 0) return;
    // Held until the destructor even if sending fails, so the client sees no end of stream from
    // this side. connections_ is atomic because tests read it while the thread runs.
    held_.push_back(connection);
    connections_.fetch_add(1);
    if (pace_.count() == 0) {
      send_all(connection, answer_);
      continue;
    }
    for (const char byte : answer_) {
      pollfd stop{stop_pipe_[0], POLLIN, 0};
      // The wait between bytes is also the stop check: poll gives 0 when the pace passes quietly,
      // and anything else ends the thread. The wait comes before each byte, so at 100 ms a 3-byte
      // answer takes about 300 ms.
      if (::poll(&stop, 1, static_cast<int>(pace_.count())) != 0) return;
      if (!send_all(connection, std::string_view(&byte, 1))) break;
    }
  }
}

UnreachablePeer::UnreachablePeer() {
  // A backlog of 0 still queues one connection; it is that one, and nothing accepts it.
  std::tie(listener_, port_) = listen_loopback(0);
  queued_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port_);
  // The kernel completes this handshake without an accept, so connect succeeds and takes the place
  // in the queue. The socket must stay open for as long as the port should look unreachable.
  if (queued_ < 0 || ::connect(queued_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("UnreachablePeer: cannot fill the queue");
  }
}

UnreachablePeer::~UnreachablePeer() {
  ::close(queued_);
  ::close(listener_);
}

std::string http_response(int status, const std::vector<std::string>& headers, const std::string& body) {
  std::string response = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
  for (const std::string& header : headers) response += header + "\r\n";
  // The length counts bytes, not characters, and is added after the caller's headers: a body of
  // "no" gives "Content-Length: 2".
  response += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  return response;
}

std::string json_response(int status, const std::string& json, const std::vector<std::string>& headers) {
  std::vector<std::string> all = headers;
  all.push_back("Content-Type: application/json");
  return http_response(status, all, json);
}

}  // namespace velkora::testing
