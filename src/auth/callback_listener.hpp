#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "auth/auth_attempt.hpp"
#include "base/result.hpp"
#include "net/tcp_socket.hpp"

// The thread that ends a browser sign-in: a minimal HTTP/1.1 server on the attempt's loopback socket for the
// one request the provider sends the browser back with.
namespace velkora::auth {

struct ListenerTimings {
  std::chrono::steady_clock::duration deadline = std::chrono::seconds(300);
  std::chrono::milliseconds idle_pause{50};
  std::chrono::milliseconds read_timeout{5000};
};

// The thread body: serves connections one after another until a callback passes `read_callback` (then
// exchanges the code, stores the session and answers the browser), accepting fails, or 300 seconds pass; then
// clears the attempt flag and closes the socket.
void callback_listener(AuthAttempt attempt);
void run_callback_listener(AuthAttempt attempt, const ListenerTimings& timings);

// Reads one request head (blocking, with the read time-out) and answers its authorization code.
Result<std::string> read_callback(net::TcpStream& connection, std::string_view expected_state,
                                  std::chrono::milliseconds read_timeout);

// The complete reply with the listener's small HTML page around `message`.
std::string page_reply(std::string_view status, std::string_view message);
// The complete 303 reply to `location`.
std::string redirect_reply(std::string_view location);

// Write the reply, ignoring write errors, and close the connection.
void respond(net::TcpStream connection, std::string_view status, std::string_view message);
void redirect(net::TcpStream connection, std::string_view location);

// The website's completion page: WEB_BASE_URL (when set and valid UTF-8) or the built-in website, which must
// be an https URL with a host and no credentials, with the path "/desktop/auth/complete" and no query or
// fragment.
Result<std::string> auth_complete_url();

}  // namespace velkora::auth
