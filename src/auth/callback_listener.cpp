#include "auth/callback_listener.hpp"

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "auth/callback_request.hpp"
#include "auth/client_settings.hpp"
#include "auth/session_status.hpp"
#include "auth/token_exchange.hpp"
#include "url/url.hpp"

namespace velkora::auth {
namespace {

constexpr std::string_view kPagePrefix =
    "<!doctype html><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
    "<title>Velkora sign-in</title><p>";
constexpr std::string_view kPageSuffix = "</p>";
constexpr std::string_view kCompletionPath = "/desktop/auth/complete";

constexpr std::string_view kForbidden = "403 Forbidden";
constexpr std::string_view kBadRequest = "400 Bad Request";
constexpr std::string_view kOk = "200 OK";
constexpr std::string_view kLoopbackOnly = "Loopback connections only.";
constexpr std::string_view kInvalidCallback = "Invalid sign-in callback. Return to Velkora and try again.";
constexpr std::string_view kSignInFailed = "Sign-in could not be completed. Return to Velkora and try again.";
constexpr std::string_view kSignedIn = "Signed in. You can return to Velkora.";

// One line on standard error, written in one piece. The texts never hold a secret: they name what failed,
// never a code, token or key.
void diagnose(std::string_view what, std::string_view detail) {
  std::string line = "[desktop-auth] ";
  line += what;
  line += detail;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// The callback's exchange and storing; the error of whichever failed.
Status complete_sign_in(const AuthAttempt& attempt, const std::string& code) {
  VELKORA_ASSIGN_OR_RETURN(ExchangeResult exchanged,
                           exchange_code(attempt.services.http_client, attempt.oidc_client, code,
                                         attempt.pkce_verifier, attempt.oidc_nonce, attempt.dpop_key));
  return apply_token_response(attempt.auth_state, *attempt.services.keychain, exchanged.tokens,
                              attempt.dpop_key, exchanged.dpop_nonce);
}

struct HeadRead {
  net::TcpStream connection;
  Result<std::string> code;
};

// The connections whose heads are being read, and the heads read, oldest first. Shared with the reading
// threads, which may outlive the listener by their read time-out; a head read after the listener has ended
// closes with this object.
class HeadsRead : public std::enable_shared_from_this<HeadsRead> {
 public:
  // False when too many connections are open already (the connection is then closed).
  bool start(net::TcpStream connection, const std::string& expected_state,
             std::chrono::milliseconds timeout) {
    {
      std::lock_guard lock(mutex_);
      if (reading_ >= kMaxOpenConnections) return false;
      ++reading_;
    }
    std::thread([self = shared_from_this(), connection = std::move(connection), expected_state,
                 timeout]() mutable {
      Result<std::string> code = read_callback(connection, expected_state, timeout);
      std::lock_guard lock(self->mutex_);
      --self->reading_;
      self->read_.push_back(HeadRead{std::move(connection), std::move(code)});
    }).detach();
    return true;
  }

  std::optional<HeadRead> take() {
    std::lock_guard lock(mutex_);
    if (read_.empty()) return std::nullopt;
    HeadRead first = std::move(read_.front());
    read_.pop_front();
    return first;
  }

 private:
  static constexpr int kMaxOpenConnections = 16;
  std::mutex mutex_;
  int reading_ = 0;
  std::deque<HeadRead> read_;
};

void end_attempt(AuthAttempt& attempt) {
  if (auto active = attempt.auth_state.attempt_active.lock()) **active = false;
}

}  // namespace

std::string page_reply(std::string_view status, std::string_view message) {
  const std::size_t length = kPagePrefix.size() + message.size() + kPageSuffix.size();
  std::string reply = "HTTP/1.1 " + std::string(status) +
                      "\r\n"
                      "Cache-Control: no-store\r\n"
                      "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\n"
                      "Referrer-Policy: no-referrer\r\n"
                      "X-Content-Type-Options: nosniff\r\n"
                      "Content-Type: text/html; charset=utf-8\r\n"
                      "Content-Length: " +
                      std::to_string(length) +
                      "\r\n"
                      "Connection: close\r\n"
                      "\r\n";
  reply += kPagePrefix;
  reply += message;
  reply += kPageSuffix;
  return reply;
}

std::string redirect_reply(std::string_view location) {
  return "HTTP/1.1 303 See Other\r\n"
         "Cache-Control: no-store\r\n"
         "Location: " +
         std::string(location) +
         "\r\n"
         "Referrer-Policy: no-referrer\r\n"
         "X-Content-Type-Options: nosniff\r\n"
         "Content-Length: 0\r\n"
         "Connection: close\r\n"
         "\r\n";
}

void respond(net::TcpStream connection, std::string_view status, std::string_view message) {
  (void)connection.write_all(page_reply(status, message));
}

void redirect(net::TcpStream connection, std::string_view location) {
  (void)connection.write_all(redirect_reply(location));
}

Result<std::string> auth_complete_url() {
  const std::string base = unicode_environment("WEB_BASE_URL").value_or(built_in_website_url());
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto parsed, url::parse(base), "Invalid website URL: ");
  if (parsed.scheme() != "https" || !parsed.has_host() || !parsed.username().empty() ||
      !parsed.password().empty()) {
    return make_error("Website URL is not allowed");
  }
  parsed.set_pathname(kCompletionPath);
  parsed.set_search("");
  parsed.set_hash("");
  return parsed.href();
}

Result<std::string> read_callback(net::TcpStream& connection, std::string_view expected_state,
                                  std::chrono::milliseconds read_timeout) {
  // One limit for the whole head, not for each read: a peer that trickles bytes still runs out of time.
  const auto deadline = std::chrono::steady_clock::now() + read_timeout;
  const auto read = [&](std::span<std::uint8_t> buffer) -> Result<std::size_t> {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds::zero()) return make_error("the request head took too long");
    VELKORA_TRY(connection.set_read_timeout(left));
    return connection.read(buffer);
  };
  VELKORA_ASSIGN_OR_RETURN(std::string head, read_request_head(read));
  return parse_callback_request(head, expected_state);
}

void callback_listener(AuthAttempt attempt) { run_callback_listener(std::move(attempt), ListenerTimings{}); }

void run_callback_listener(AuthAttempt attempt, const ListenerTimings& timings) {
  const auto deadline = std::chrono::steady_clock::now() + timings.deadline;
  // Each connection's head is read on a thread of its own, so a slow peer never holds up the real callback.
  const auto heads = std::make_shared<HeadsRead>();
  while (std::chrono::steady_clock::now() < deadline) {
    Result<std::optional<net::TcpStream>> accepted = attempt.listener.accept();
    if (!accepted) {
      diagnose("OAuth callback listener failed: ", accepted.error());
      break;
    }
    if (accepted->has_value()) {
      net::TcpStream connection = std::move(**accepted);
      if (!net::is_loopback_address(connection.peer())) {
        respond(std::move(connection), kForbidden, kLoopbackOnly);
      } else if (!heads->start(std::move(connection), attempt.expected_state, timings.read_timeout)) {
        diagnose("Ignoring loopback connection: ", "too many connections are open");
      }
      continue;
    }
    std::optional<HeadRead> read = heads->take();
    if (!read) {
      std::this_thread::sleep_for(timings.idle_pause);
      continue;
    }
    net::TcpStream connection = std::move(read->connection);
    const Result<std::string>& code = read->code;
    if (!code) {
      respond(std::move(connection), kBadRequest, kInvalidCallback);
      diagnose("Ignoring invalid loopback callback: ", code.error());
      continue;
    }
    if (Status completed = complete_sign_in(attempt, *code); !completed) {
      respond(std::move(connection), kBadRequest, kSignInFailed);
      diagnose("Sign-in failed after callback: ", completed.error());
    } else if (Result<std::string> completion = auth_complete_url()) {
      redirect(std::move(connection), *completion);
    } else {
      respond(std::move(connection), kOk, kSignedIn);
    }
    break;
  }
  // The port closes before the flag clears, so whoever sees the attempt ended finds the port closed too.
  { const net::TcpListener closing = std::move(attempt.listener); }
  end_attempt(attempt);
  // The key is wiped when `attempt` goes out of scope here.
}

}  // namespace velkora::auth
