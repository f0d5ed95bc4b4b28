/*
 * Checks the loopback listener that receives the OAuth callback, together with its fixed replies,
 * completion URL and peer address rule. The fixture binds a real port, marks the attempt active
 * and runs the listener on a thread; the tests then act as the browser over sockets while a
 * scripted provider answers the token requests. Refused requests leave the attempt waiting,
 * whereas an accepted callback ends it whether or not the exchange succeeds, as does the deadline.
 * Provider answers have to be queued before the callback is sent, and finish() joins the thread
 * before the log is compared.
 */
#include "auth/callback_listener.hpp"

#include <gtest/gtest.h>
#include <ifaddrs.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "auth/callback_request.hpp"
#include "auth/session_status.hpp"
#include "auth/sign_in_attempt.hpp"
#include "loopback_client.hpp"
#include "scripted_provider.hpp"
#include "sign_in_fixture.hpp"
#include "support/result_matchers.hpp"

namespace velkora::auth {
namespace {

using namespace std::chrono_literals;
using testing::error_answer;
using testing::LoopbackClient;
using testing::ScopedEnv;
using testing::ScriptedProvider;
using testing::token_answer;

constexpr const char* kState = "expected-state";
constexpr const char* kAttemptNonce = "attempt-nonce";

// The closing blank line marks the end of the request head; without it the listener keeps reading.
std::string callback(const std::string& query) {
  return "GET /oauth/callback?" + query + " HTTP/1.1\r\nHost: x\r\n\r\n";
}

std::string status_line(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

// Searching for the line break before the name keeps a name from matching the tail of a longer
// one. The 4 counts that CRLF and the ": " after the name. Matching is case-sensitive, and an
// absent header gives an empty string.
std::string header(const std::string& reply, const std::string& name) {
  const auto at = reply.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  const auto start = at + name.size() + 4;
  return reply.substr(start, reply.find("\r\n", start) - start);
}

TEST(CallbackReplies, AreTheFixedPagesAndRedirect) {
  EXPECT_EQ(
      page_reply("403 Forbidden", "Loopback connections only."),
      "HTTP/1.1 403 Forbidden\r\nCache-Control: no-store\r\n"
      "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\nReferrer-Policy: "
      "no-referrer\r\n"
      "X-Content-Type-Options: nosniff\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 151\r\n"
      "Connection: close\r\n\r\n<!doctype html><meta charset=\"utf-8\"><meta name=\"viewport\" "
      "content=\"width=device-width\"><title>Velkora sign-in</title><p>Loopback connections only.</p>");
  // The markup around a message takes 125 bytes, so the lengths are 58 + 125 = 183, 64 + 125 = 189
  // and 37 + 125 = 162. Later tests use these lengths to tell which page was sent, so a change of
  // wording here changes them too.
  const std::pair<const char*, const char*> pages[] = {
      {"Invalid sign-in callback. Return to Velkora and try again.", "183"},
      {"Sign-in could not be completed. Return to Velkora and try again.", "189"},
      {"Signed in. You can return to Velkora.", "162"},
  };
  for (const auto& [message, length] : pages) {
    const std::string reply = page_reply("400 Bad Request", message);
    EXPECT_EQ(header(reply, "Content-Length"), length);
    // The 4 skips the blank line's two CRLF pairs, leaving the size of the body alone.
    EXPECT_EQ(reply.size() - reply.find("\r\n\r\n") - 4, std::stoul(length));
  }
  // A 303 makes the browser fetch the completion page with GET, and the no-referrer policy keeps
  // the callback URL, with its code and state, out of the Referer header.
  EXPECT_EQ(redirect_reply("https://velkora.test/desktop/auth/complete"),
            "HTTP/1.1 303 See Other\r\nCache-Control: no-store\r\nLocation: "
            "https://velkora.test/desktop/auth/complete\r\n"
            "Referrer-Policy: no-referrer\r\nX-Content-Type-Options: nosniff\r\nContent-Length: 0\r\n"
            "Connection: close\r\n\r\n");
}

TEST(AuthCompleteUrl, IsTheWebsitesCompletionPage) {
  struct Case {
    std::optional<std::string> base;
    const char* answer;
  };
  // Only the origin of the base is kept: path, query and fragment give way to the completion path,
  // a port stays, and scheme and host come out in lower case. User information is refused even
  // when it is only a password.
  const Case cases[] = {
      {std::nullopt, "https://velkora.com/desktop/auth/complete"},
      {"https://web.velkora.test:8443/base/path?q=1#top",
       "https://web.velkora.test:8443/desktop/auth/complete"},
      {"HTTPS://Web.Velkora.test", "https://web.velkora.test/desktop/auth/complete"},
      {"http://web.velkora.test", "Website URL is not allowed"},
      {"https://user@web.velkora.test", "Website URL is not allowed"},
      {"https://:secret@web.velkora.test", "Website URL is not allowed"},
      {"velkora://web.velkora.test", "Website URL is not allowed"},
  };
  for (const Case& c : cases) {
    const ScopedEnv env("WEB_BASE_URL", c.base);
    const auto url = auth_complete_url();
    EXPECT_EQ(url ? *url : url.error(), c.answer) << c.base.value_or("(unset)");
  }
  const ScopedEnv junk("WEB_BASE_URL", "no url");
  EXPECT_TRUE(auth_complete_url().error().starts_with("Invalid website URL: "))
      << auth_complete_url().error();
}

TEST(LoopbackAddress, IsAnyOf127SlashEightOrTheIpv6Loopback) {
  // sockaddr_storage is large and aligned enough for either address family, so both helpers can
  // return the same type and the family field tells them apart.
  const auto v4 = [](const char* text) {
    sockaddr_storage address{};
    auto& in = reinterpret_cast<sockaddr_in&>(address);
    in.sin_family = AF_INET;
    ::inet_pton(AF_INET, text, &in.sin_addr);
    return address;
  };
  const auto v6 = [](const char* text) {
    sockaddr_storage address{};
    auto& in = reinterpret_cast<sockaddr_in6&>(address);
    in.sin6_family = AF_INET6;
    ::inet_pton(AF_INET6, text, &in.sin6_addr);
    return address;
  };
  EXPECT_TRUE(net::is_loopback_address(v4("127.0.0.1")));
  EXPECT_TRUE(net::is_loopback_address(v4("127.255.3.4")));
  EXPECT_FALSE(net::is_loopback_address(v4("128.0.0.1")));
  EXPECT_FALSE(net::is_loopback_address(v4("10.0.0.1")));
  EXPECT_TRUE(net::is_loopback_address(v6("::1")));
  // An IPv4-mapped address does not count, even though the IPv4 address inside it is a loopback
  // one.
  EXPECT_FALSE(net::is_loopback_address(v6("::ffff:127.0.0.1")));
  EXPECT_FALSE(net::is_loopback_address(v6("fe80::1")));
}

// One attempt whose listener runs on a thread of the test with short time limits.
class CallbackListenerTest : public testing::SignInTest {
 protected:
  // Has to be declared before issuer_, whose initialiser asks it for the issuer URL.
  ScriptedProvider provider_;
  ScopedEnv issuer_{"VELKORA_AUTH_ISSUER", provider_.issuer()};
  ScopedEnv web_{"WEB_BASE_URL", "https://web.velkora.test"};
  std::uint16_t port_ = 0;
  std::thread thread_;
  // True while standard error is being captured, so that TearDown ends a capture only when
  // finish() has not done so.
  bool capturing_ = false;

  // The first duration limits the whole attempt and the third the reading of one request head.
  // Environment overrides must be in place before this call, because the listener may read them at
  // any time afterwards.
  void start(ListenerTimings timings = {5s, 10ms, 1000ms}) {
    auto listener = net::TcpListener::bind_loopback().value();
    ASSERT_THAT(listener.set_nonblocking(), IsOk());
    port_ = listener.local_port().value();
    // The port is known only after binding, and it must be read before the listener is moved into
    // the attempt.
    const std::string callback_url = "http://127.0.0.1:" + std::to_string(port_) + "/oauth/callback";
    **state_.attempt_active.lock() = true;
    AuthAttempt attempt{kState,
                        "verifier",
                        authorization_client(services_.http_client, callback_url).value(),
                        kAttemptNonce,
                        state_,
                        dpop::generate_signing_key().value(),
                        std::move(listener),
                        services_};
    ::testing::internal::CaptureStderr();
    capturing_ = true;
    // Capturing has begun by now, so nothing the thread writes can be missed.
    thread_ = std::thread(run_callback_listener, std::move(attempt), timings);
  }
  // Waits for the attempt to end and answers what it wrote to standard error.
  std::string finish() {
    // Joining first guarantees that the last log line has been written. A second call would throw,
    // since the thread is no longer joinable.
    thread_.join();
    capturing_ = false;
    return ::testing::internal::GetCapturedStderr();
  }
  void TearDown() override {
    // Destroying a joinable std::thread terminates the program, so a listener still running must
    // be brought to its end. A test that skipped before start() has no thread and passes straight
    // through.
    if (thread_.joinable()) {
      // End a listener the test left waiting.
      provider_.queue_token_answer(error_answer("invalid_grant"));
      LoopbackClient(port_).send(callback("code=c&state=" + std::string(kState)));
      thread_.join();
    }
    if (capturing_) (void)::testing::internal::GetCapturedStderr();
  }
  bool attempt_active() { return **state_.attempt_active.lock(); }
  std::string exchange_tokens() {
    return token_answer({{"access_token", "at-1"},
                         {"token_type", "DPoP"},
                         {"refresh_token", "rt-1"},
                         {"id_token", testing::id_token(provider_.issuer(), kAttemptNonce)}});
  }
  std::string send(const std::string& request) {
    LoopbackClient client(port_);
    client.send(request);
    return client.reply();
  }
};

TEST_F(CallbackListenerTest, AStrayRequestIsRefusedAndTheCallbackThenSignsIn) {
  start();
  const std::string favicon = send("GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(status_line(favicon), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(header(favicon, "Content-Length"), "183");
  EXPECT_TRUE(attempt_active());

  // The first answer demands a nonce and the second grants the tokens, so one callback leads to
  // two token requests.
  provider_.queue_token_answer(error_answer("use_dpop_nonce", "n-1"));
  provider_.queue_token_answer(exchange_tokens());
  const std::string signed_in = send(callback("state=" + std::string(kState) + "&code=the+code"));
  EXPECT_EQ(status_line(signed_in), "HTTP/1.1 303 See Other");
  EXPECT_EQ(header(signed_in, "Location"), "https://web.velkora.test/desktop/auth/complete");

  EXPECT_EQ(finish(), "[desktop-auth] Ignoring invalid loopback callback: Unexpected OAuth callback path\n");
  EXPECT_FALSE(attempt_active());
  EXPECT_FALSE(testing::port_open(port_));
  const auto requests = provider_.requests_to("/token");
  ASSERT_EQ(requests.size(), 2u);
  // The retry repeats the same code and verifier. The plus sign, a space in form encoding, must
  // reach the provider in the same form as it came in.
  EXPECT_NE(requests[1].body.find("code=the+code&code_verifier=verifier&"), std::string::npos)
      << requests[1].body;
  // The nonce from the provider's refusal is kept with the session, where later proofs can use it.
  EXPECT_EQ((*state_.memory_session.lock())->value().dpop_nonce, "n-1");
  const auto status = session_status(state_);
  EXPECT_TRUE(status->authenticated);
  EXPECT_TRUE(load_stored_session(state_, *keychain_)->has_value());
}

TEST_F(CallbackListenerTest, AFailedExchangeEndsTheAttempt) {
  start();
  provider_.queue_token_answer(error_answer("invalid_grant"));
  const std::string reply = send(callback("code=c&state=" + std::string(kState)));
  EXPECT_EQ(status_line(reply), "HTTP/1.1 400 Bad Request");
  // Length 189 is the page for a failed sign-in, not the 183-byte page for an invalid callback.
  // After this failure the attempt is over and the port is closed.
  EXPECT_EQ(header(reply, "Content-Length"), "189");
  EXPECT_EQ(finish(),
            "[desktop-auth] Sign-in failed after callback: OAuth code exchange failed: Server returned error "
            "response: "
            "invalid_grant\n");
  EXPECT_FALSE(attempt_active());
  EXPECT_FALSE(testing::port_open(port_));
  EXPECT_FALSE(load_stored_session(state_, *keychain_)->has_value());
}

TEST_F(CallbackListenerTest, WithoutAUsableWebsiteTheBrowserGetsThePlainPage) {
  // Plain http is not an allowed website, so there is no completion URL to redirect to. The
  // sign-in still succeeds, and the browser gets the 162-byte page instead of a 303.
  const ScopedEnv http("WEB_BASE_URL", "http://web.velkora.test");
  start();
  provider_.queue_token_answer(exchange_tokens());
  // The head arrives in pieces and is read whole.
  LoopbackClient client(port_);
  // The cut falls inside the name "state", and the final CRLF is sent alone, so neither the query
  // nor the end of the head can be recognised from a single piece.
  client.send("GET /oauth/callback?code=c&st");
  std::this_thread::sleep_for(20ms);
  client.send("ate=" + std::string(kState) + " HTTP/1.1\r\n");
  std::this_thread::sleep_for(20ms);
  client.send("\r\n");
  const std::string reply = client.reply();
  EXPECT_EQ(status_line(reply), "HTTP/1.1 200 OK");
  EXPECT_EQ(header(reply, "Content-Length"), "162");
  EXPECT_EQ(finish(), "");
  EXPECT_TRUE(session_status(state_)->authenticated);
}

TEST_F(CallbackListenerTest, InvalidCallbacksLeaveTheAttemptWaiting) {
  // The short limit of 200 ms keeps the case that sends nothing quick, while 5 s leaves the
  // attempt room for all the cases.
  start({5s, 10ms, 200ms});
  struct Case {
    std::string request;
    // Closes the sending side after the request, so that the end of input, not the time limit,
    // stops the reading.
    bool then_close;
    std::string reason;
  };
  const std::string state = kState;
  // The browser gets the same page for each of these; only the log tells the reasons apart. A
  // refusal by the provider, with the right state but no code, is treated like the others and does
  // not end the attempt.
  const Case cases[] = {
      {callback("code=c&state=wrong"), false, "OAuth state did not match"},
      {callback("error=access_denied&state=" + state), false, "OAuth callback is missing code"},
      {"POST /oauth/callback?code=c&state=" + state + " HTTP/1.1\r\n\r\n", false,
       "OAuth callback must use GET"},
      {"GET /oauth/callback?code=c&state=" + state + " HTTP/1.1\r\n", true,
       "OAuth callback headers are incomplete"},
      // Nothing sent: the read time-out answers.
      {"", false, "Failed to read OAuth callback: Resource temporarily unavailable (os error 11)"},
  };
  std::string expected_log;
  for (const Case& c : cases) {
    LoopbackClient client(port_);
    client.send(c.request);
    if (c.then_close) client.finish_sending();
    const std::string reply = client.reply();
    EXPECT_EQ(status_line(reply), "HTTP/1.1 400 Bad Request") << c.reason;
    EXPECT_EQ(header(reply, "Content-Length"), "183") << c.reason;
    expected_log += "[desktop-auth] Ignoring invalid loopback callback: " + c.reason + "\n";
  }
  EXPECT_TRUE(attempt_active());
  provider_.queue_token_answer(exchange_tokens());
  // After five refusals the genuine callback is still accepted, and it adds nothing to the log.
  EXPECT_EQ(status_line(send(callback("code=c&state=" + std::string(kState)))), "HTTP/1.1 303 See Other");
  EXPECT_EQ(finish(), expected_log);
}

TEST_F(CallbackListenerTest, APeerThatTricklesIsCutOffAndNeverHoldsUpTheCallback) {
  start({10s, 10ms, 1s});
  // A byte every 50 ms never lets a per-read time-out fire; the whole head has 1 s.
  LoopbackClient trickling(port_);
  // Written by the test's thread and read by the trickling one, hence atomic.
  std::atomic<bool> replied = false;
  std::thread trickle([&] {
    const std::string head = "GET /oauth/callback?code=c&state=" + std::string(kState) + " HTTP/1.1\r\nX: ";
    // The head is 61 bytes long, so sending it at 50 ms a byte takes about 3 s, well past the 1 s
    // limit. Should the loop get beyond it, the added x's only lengthen the last header and never
    // complete the head.
    for (std::size_t i = 0; !replied; ++i) {
      trickling.send(std::string(1, i < head.size() ? head[i] : 'x'));
      std::this_thread::sleep_for(50ms);
    }
  });
  const auto began = std::chrono::steady_clock::now();
  const std::string cut_off = trickling.reply();
  // Must be set before the join, because the trickling loop ends only when it sees this flag.
  replied = true;
  trickle.join();
  EXPECT_EQ(status_line(cut_off), "HTTP/1.1 400 Bad Request");
  // The bound leaves slack above the 1 s limit but stays below the 10 s of the whole attempt, so
  // the attempt's deadline cannot be what cut the peer off.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
  EXPECT_TRUE(attempt_active());

  // A head too large for the buffer is refused at once, and a silent connection left open does not stop the
  // real callback from being read and answered.
  std::string oversized = "GET /oauth/callback?";
  // Pads the request to exactly the buffer's size with no blank line in it, so there is no room
  // left to read the rest of a head.
  oversized.resize(kCallbackBufferBytes, 'a');
  EXPECT_EQ(status_line(send(oversized)), "HTTP/1.1 400 Bad Request");
  LoopbackClient silent(port_);
  silent.send("GET /oauth/callback?code=c");
  provider_.queue_token_answer(exchange_tokens());
  EXPECT_EQ(status_line(send(callback("code=c&state=" + std::string(kState)))), "HTTP/1.1 303 See Other");
  // Answered while the silent connection still waits for the rest of its head, not after it was cut off.
  EXPECT_FALSE(silent.answered());
  // The trickling peer ran out of time before a read or during one.
  const std::string log = finish();
  EXPECT_TRUE(
      log.starts_with("[desktop-auth] Ignoring invalid loopback callback: Failed to read OAuth callback: "))
      << log;
  // The oversized request has to be the last entry, which also shows that the silent connection
  // logs nothing when the attempt ends around it.
  EXPECT_TRUE(
      log.ends_with("\n[desktop-auth] Ignoring invalid loopback callback: OAuth callback headers are "
                    "incomplete\n"))
      << log;
  EXPECT_TRUE(session_status(state_)->authenticated);
}

TEST_F(CallbackListenerTest, TheDeadlineEndsTheAttemptSilently) {
  // No client connects, so the 150 ms limit alone ends the attempt and closes the port.
  start({150ms, 10ms, 1000ms});
  EXPECT_EQ(finish(), "");
  EXPECT_FALSE(attempt_active());
  EXPECT_FALSE(testing::port_open(port_));
}

TEST_F(CallbackListenerTest, RefusesPeersOutsideTheLoopbackNetwork) {
  std::string outside;
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) == 0) {
    for (const ifaddrs* i = interfaces; i != nullptr && outside.empty(); i = i->ifa_next) {
      // An interface may have no address at all, so the pointer is tested before the family is
      // read.
      if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
      char text[INET_ADDRSTRLEN] = {};
      ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
      // Copies the text into a string, which outlives the interface list freed below; the loop
      // then stops at this first match.
      if (!std::string(text).starts_with("127.")) outside = text;
    }
    ::freeifaddrs(interfaces);
  }
  if (outside.empty()) GTEST_SKIP() << "no address outside 127.0.0.0/8 on this machine";
  start();
  LoopbackClient client(port_, outside);
  if (!client.connected()) GTEST_SKIP() << "this system does not route " << outside << " to 127.0.0.1";
  // The code and state are the right ones, so the 403 can only come from the peer's address. The
  // attempt stays open for a proper callback, which TearDown then sends.
  client.send(callback("code=c&state=" + std::string(kState)));
  const std::string reply = client.reply();
  EXPECT_EQ(status_line(reply), "HTTP/1.1 403 Forbidden");
  EXPECT_EQ(header(reply, "Content-Length"), "151");
  EXPECT_TRUE(attempt_active());
}

}  // namespace
}  // namespace velkora::auth
