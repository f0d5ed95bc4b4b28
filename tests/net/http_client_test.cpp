/*
 * Runs the HTTP client against peers that answer through a callback, go quiet, trickle bytes or
 * never complete a connection. The tests cover both ways to send: send returns the whole answer,
 * while send_streaming passes the head and then the body pieces to two handlers, which Seen
 * records in order. HttpPeer also keeps the requests it received, so both ends of an exchange can
 * be checked.
 */
#include "net/http_client.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "net/http_peer.hpp"
#include "support/result_matchers.hpp"

namespace velkora::net {
namespace {

using namespace std::chrono_literals;
using testing::http_response;
using testing::HttpPeer;
using testing::StallingPeer;
using testing::UnreachablePeer;

// Callers mostly use the result as a temporary that dies at the end of the statement, so a
// response has to stay usable without its client.
std::unique_ptr<HttpClient> client(bool follow_redirects = false) {
  auto created = create_http_client(HttpClientOptions{.follow_redirects = follow_redirects});
  EXPECT_THAT(created, IsOk());
  return std::move(created.value());
}

TEST(HttpClient, SendsMethodHeadersAndBodyAndReadsTheWholeAnswer) {
  HttpPeer peer([](const HttpPeer::Request&) {
    // The same header comes twice in different case and another has spaces around its value, which
    // sets up the lookups below.
    return http_response(201, {"X-One: first", "x-one: second", "X-Padded:   spaced value  "},
                         std::string(70000, 'b'));
  });
  const auto response = client()->send({"POST",
                                        peer.origin() + "/token?x=1",
                                        {{"Content-Type", "text/plain"}, {"X-Empty", ""}},
                                        std::string(5000, 'a')});
  ASSERT_THAT(response, IsOk());
  EXPECT_EQ(response->status, 201);
  EXPECT_EQ(response->body, std::string(70000, 'b'));
  // Lookup ignores case, and of two headers with the same name the first one wins.
  ASSERT_NE(response->header("x-ONE"), nullptr);
  EXPECT_EQ(*response->header("x-ONE"), "first");
  EXPECT_EQ(*response->header("X-Padded"), "spaced value");
  EXPECT_EQ(response->header("Missing"), nullptr);

  const auto requests = peer.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/token?x=1");
  EXPECT_EQ(requests[0].header("Content-Type"), "text/plain");
  // A header with an empty value must still be sent, not dropped.
  EXPECT_EQ(requests[0].count("X-Empty"), 1u);
  // A large body goes at once, without waiting for "100 Continue".
  EXPECT_EQ(requests[0].count("Expect"), 0u);
  EXPECT_EQ(requests[0].body, std::string(5000, 'a'));
}

TEST(HttpClient, ReturnsRedirectsUnlessAskedToFollowThem) {
  HttpPeer peer([](const HttpPeer::Request& request) {
    if (request.target == "/moved") return http_response(302, {"Location: /here"});
    return http_response(200, {}, "arrived");
  });
  const auto kept = client()->send({"GET", peer.origin() + "/moved", {}, {}});
  ASSERT_THAT(kept, IsOk());
  EXPECT_EQ(kept->status, 302);
  EXPECT_EQ(*kept->header("Location"), "/here");
  // One request proves that the client did not go on to /here by itself.
  EXPECT_EQ(peer.requests().size(), 1u);

  // The Location is only a path, so following it also requires resolving it against the peer's
  // origin.
  const auto followed = client(true)->send({"GET", peer.origin() + "/moved", {}, {}});
  ASSERT_THAT(followed, IsOk());
  EXPECT_EQ(followed->status, 200);
  EXPECT_EQ(followed->body, "arrived");
  // Only the final answer's headers remain.
  EXPECT_EQ(followed->header("Location"), nullptr);
}

TEST(HttpClient, ReportsWhyNoAnswerCame) {
  int port = 0;
  {
    // The peer exists only to obtain a port. Leaving the block closes it, after which nothing
    // listens there and the connection is refused.
    HttpPeer closed([](const HttpPeer::Request&) { return std::string(); });
    port = closed.port();
  }
  const auto refused = client()->send({"GET", "http://127.0.0.1:" + std::to_string(port) + "/", {}, {}});
  ASSERT_FALSE(refused.ok());
  // The message has to name the host, since the rest of its wording is not fixed here.
  EXPECT_NE(refused.error().find("127.0.0.1"), std::string::npos) << refused.error();

  // Only http and https are spoken, so an address from an answer can never read a local file.
  const auto file = client()->send({"GET", "file:///etc/hostname", {}, {}});
  ASSERT_FALSE(file.ok());
}

TEST(HttpClient, GivesUpOnAPeerThatGoesQuiet) {
  // The first value limits connecting, the second the silence on an open connection, as the
  // expected messages show.
  const HttpClientOptions options{.timeouts = {300ms, 800ms}};
  const std::string stalled = "Request timed out: nothing was sent or received for 800 ms";
  StallingPeer silent;
  // The head promises 100 bytes but only 14 follow, so the client is left waiting in the middle of
  // the body.
  StallingPeer half_answer("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nthe first part");
  const UnreachablePeer unreachable;
  const struct {
    const char* name;
    std::string origin;
    std::string error;
  } cases[] = {
      {"accepts and never answers", silent.origin(), stalled},
      {"stops within the body", half_answer.origin(), stalled},
      {"never completes the connection", unreachable.origin(),
       "Request timed out: no connection within 300 ms"},
  };
  for (const auto& c : cases) {
    auto created = create_http_client(options);
    ASSERT_THAT(created, IsOk());
    std::string body;
    const Status sent = (*created)->send_streaming({"GET", c.origin + "/package", {}, {}},
                                                   {[](long, const HttpHeaders&) -> Status { return {}; },
                                                    [&body](std::string_view piece) { body += piece; }});
    ASSERT_FALSE(sent.ok()) << c.name;
    EXPECT_EQ(sent.error(), c.error) << c.name;
  }
  // A single connection shows that a request that timed out was not tried again.
  EXPECT_EQ(silent.connections(), 1u);
}

TEST(HttpClient, AnAnswerThatKeepsMovingIsNotCutOff) {
  // Every byte comes well within the stall limit, the whole answer takes about twice as long as it.
  const std::string body(40, 'b');
  // The head takes 39 bytes and the body 40; at 25 ms each that is about 1975 ms against a limit
  // of 1 s. A limit on the total time would therefore fail this transfer.
  StallingPeer slow("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n" + body, 25ms);
  auto created = create_http_client(HttpClientOptions{.timeouts = {1s, 1s}});
  ASSERT_THAT(created, IsOk());
  const auto response = (*created)->send({"GET", slow.origin() + "/", {}, {}});
  ASSERT_THAT(response, IsOk());
  EXPECT_EQ(response->body, body);
}

// What the streaming handlers saw, in order: "head <status>" and the lengths of the pieces.
struct Seen {
  // Each body piece adds the plain event "data", while its bytes are appended to body, so tests
  // can check order and content separately.
  std::vector<std::string> events;
  HttpHeaders headers;
  std::string body;

  // The handlers hold a pointer to this object, so it must stay in place until the transfer ends.
  // head_answer is copied into the lambda because the parameter is gone once this method returns;
  // an error in it makes the head handler refuse the answer.
  HttpStreamHandlers handlers(Status head_answer = {}) {
    return {[this, head_answer](long status, const HttpHeaders& received) {
              events.push_back("head " + std::to_string(status));
              headers = received;
              return head_answer;
            },
            [this](std::string_view piece) {
              events.push_back("data");
              body += piece;
            }};
  }
};

TEST(HttpClientStreaming, HandsOverTheHeadFirstThenTheBodyInPieces) {
  std::string body(1 << 20, '\0');
  // The repeating alphabet makes a lost or misplaced piece visible, which a body of one repeated
  // byte would hide in part.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  HttpPeer peer([&body](const HttpPeer::Request&) { return http_response(200, {"X-Kind: package"}, body); });
  Seen seen;
  const Status streamed = client()->send_streaming(
      {"GET", peer.origin() + "/package", {{"Accept", "application/octet-stream"}}, {}}, seen.handlers());
  ASSERT_THAT(streamed, IsOk());
  // More than two events means the head and at least two pieces, so the 1 MiB body was not handed
  // over in one go.
  ASSERT_GT(seen.events.size(), 2u);
  EXPECT_EQ(seen.events.front(), "head 200");
  EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "head 200"), 1);
  EXPECT_EQ(seen.body, body);
  ASSERT_NE(find_header(seen.headers, "x-kind"), nullptr);
  EXPECT_EQ(*find_header(seen.headers, "Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(peer.requests().at(0).header("Accept"), "application/octet-stream");
}

TEST(HttpClientStreaming, OnlyTheFinalAnswerReachesTheHandlers) {
  struct Case {
    const char* name;
    std::string first;  // the raw answer to /first
    bool follow_redirects;
    std::string body = "final";
  };
  // Each row puts something before or after the final head that must not reach the handlers: an
  // interim answer, a redirect with its own body, or a trailer.
  const std::vector<Case> cases{
      {"interim 100", "HTTP/1.1 100 Continue\r\nX-Interim: yes\r\n\r\n" + http_response(200, {}, "final"),
       false},
      {"followed redirect with a body", http_response(302, {"Location: /final", "X-Hop: 1"}, "moved"), true},
      // Without a body the head goes out at the end, after the trailer has been read.
      {"empty chunked body with a trailer",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTrailer: X-Late\r\nConnection: close\r\n\r\n"
       "0\r\nX-Late: after\r\n\r\n",
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpPeer peer([&c](const HttpPeer::Request& request) {
      // Any target other than /first gets the final answer; of these rows, only the redirect leads
      // there.
      return request.target == "/first" ? c.first : http_response(200, {}, "final");
    });
    Seen seen;
    const Status streamed = client(c.follow_redirects)
                                ->send_streaming({"GET", peer.origin() + "/first", {}, {}}, seen.handlers());
    ASSERT_THAT(streamed, IsOk());
    EXPECT_EQ(seen.events.front(), "head 200");
    EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), "head 200"), 1);
    EXPECT_EQ(seen.body, c.body);
    // X-Interim, X-Hop and Location belong to answers that were passed over, and X-Late to the
    // trailer. The full list is checked for every row.
    for (const char* gone : {"X-Interim", "X-Hop", "Location", "X-Late"}) {
      EXPECT_EQ(find_header(seen.headers, gone), nullptr) << gone;
    }
  }
}

TEST(HttpClientStreaming, TheHeadHandlerCanStopTheTransfer) {
  HttpPeer peer([](const HttpPeer::Request&) { return http_response(404, {}, std::string(300000, 'x')); });
  Seen seen;
  const Status streamed = client()->send_streaming({"GET", peer.origin() + "/missing", {}, {}},
                                                   seen.handlers(make_error("refused: 404")));
  ASSERT_THAT(streamed, IsErrorWith("refused: 404"));
  // No "data" event may follow the refusal, although the peer has 300000 bytes to send.
  EXPECT_EQ(seen.events, std::vector<std::string>{"head 404"});
}

TEST(HttpClientStreaming, AnAnswerWithoutBodyStillHasItsHead) {
  HttpPeer peer([](const HttpPeer::Request&) { return http_response(204); });
  Seen seen;
  ASSERT_THAT(client()->send_streaming({"GET", peer.origin() + "/", {}, {}}, seen.handlers()), IsOk());
  // Without a body there is no first piece to trigger the head, so it has to be delivered when the
  // answer ends, and just once.
  EXPECT_EQ(seen.events, std::vector<std::string>{"head 204"});

  // A stop without any body is the answer too.
  Seen refused;
  const Status stopped =
      client()->send_streaming({"GET", peer.origin() + "/", {}, {}}, refused.handlers(make_error("no")));
  ASSERT_THAT(stopped, IsErrorWith("no"));
}

TEST(HttpClientStreaming, NoAnswerMeansNoHandlerCall) {
  int port = 0;
  {
    HttpPeer closed([](const HttpPeer::Request&) { return std::string(); });
    port = closed.port();
  }
  Seen seen;
  const Status refused = client()->send_streaming(
      {"GET", "http://127.0.0.1:" + std::to_string(port) + "/", {}, {}}, seen.handlers());
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("127.0.0.1"), std::string::npos) << refused.error();
  EXPECT_TRUE(seen.events.empty());
  // The same recorder serves both failures, so the last check covers the refused connection and
  // the unsupported scheme together.
  EXPECT_FALSE(client()->send_streaming({"GET", "file:///etc/hostname", {}, {}}, seen.handlers()).ok());
  EXPECT_TRUE(seen.events.empty());
}

TEST(HttpClient, RecognisesJsonContentTypes) {
  // Case, surrounding spaces and parameters after the semicolon do not matter, and a "+json"
  // suffix counts as JSON too.
  for (const char* type : {"application/json", "Application/JSON; charset=utf-8", "application/jwk-set+json",
                           " application/json "}) {
    EXPECT_TRUE(is_json_content_type(type)) << type;
  }
  // "application/jsonp" would pass a mere prefix test and "application/+jsonx" a search for
  // "+json"; "text/json" fails because the type before the slash must be application.
  for (const char* type : {"text/html", "application/jsonp", "text/json", "", "application/+jsonx"}) {
    EXPECT_FALSE(is_json_content_type(type)) << type;
  }
}

}  // namespace
}  // namespace velkora::net
