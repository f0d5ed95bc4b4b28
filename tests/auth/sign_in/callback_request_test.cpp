/*
 * Checks the two steps that turn a browser's callback into an authorization code:
 * read_request_head collects bytes from a ReadSome function until the blank line, and
 * parse_callback_request takes the code from that text or says why it can't. The parser tests pass
 * whole strings directly, with no reading involved. The reader tests script a stream, through
 * pieces or a failing function, so that the split points, the end of stream and read errors are
 * exact.
 */
#include "auth/callback_request.hpp"

#include <gtest/gtest.h>

#include <deque>

#include "support/result_matchers.hpp"

namespace velkora::auth {
namespace {

// The prefix keeps the outcomes apart in one string: a code that happened to read like an error
// text would still not equal it.
std::string error_of(const Result<std::string>& result) {
  return result ? "code:" + *result : result.error();
}

// The argument is the bare request line, so request("") is a head whose first line is empty.
std::string request(const std::string& line) { return line + "\r\nHost: 127.0.0.1\r\n\r\n"; }

TEST(CallbackRequest, TakesTheCodeOfAGetToTheCallbackPathWithTheExpectedState) {
  struct Case {
    std::string received;
    const char* answer;
  };
  // The rows fix how the query is read: `a+b%2Fc%41` decodes to `a b/cA`, and the first of a
  // repeated parameter counts, so S1 then S2 passes while S2 then S1 fails. A code with the right
  // state wins even when `error` is also present.
  const Case cases[] = {
      {request("GET /oauth/callback?code=abc&state=S1 HTTP/1.1"), "code:abc"},
      {request("GET /oauth/callback?state=S1&iss=https%3A%2F%2Fid.test&code=abc HTTP/1.1"), "code:abc"},
      {request("GET /oauth/callback?code=a+b%2Fc%41&state=S1 HTTP/1.1"), "code:a b/cA"},
      {request("GET /oauth/callback?code=first&code=second&state=S1&state=S2 HTTP/1.1"), "code:first"},
      {request("GET /oauth/callback?error=access_denied&code=c&state=S1 HTTP/1.1"), "code:c"},
      {request("GET\t /oauth/callback?code=c&state=S1"), "code:c"},
      {"GET /oauth/callback?code=c&state=S1 HTTP/1.1\nHost: x\r\n\r\nignored body", "code:c"},
      {request("GET /oauth/x/../callback?code=c&state=S1 HTTP/1.1"), "code:c"},
      {request("POST /oauth/callback?code=c&state=S1 HTTP/1.1"), "OAuth callback must use GET"},
      {request("get /oauth/callback?code=c&state=S1 HTTP/1.1"), "OAuth callback must use GET"},
      {request(""), "OAuth callback must use GET"},
      {request("GET"), "OAuth callback is malformed"},
      {request("GET :99999/oauth/callback?code=c&state=S1 HTTP/1.1"), "Invalid OAuth callback"},
      {request("GET /favicon.ico HTTP/1.1"), "Unexpected OAuth callback path"},
      {request("GET /oauth/callback/?code=c&state=S1 HTTP/1.1"), "Unexpected OAuth callback path"},
      {request("GET /OAUTH/callback?code=c&state=S1 HTTP/1.1"), "Unexpected OAuth callback path"},
      {request("GET /oauth/callback?error=access_denied&state=S1 HTTP/1.1"),
       "OAuth callback is missing code"},
      {request("GET /oauth/callback?code=c HTTP/1.1"), "OAuth callback is missing state"},
      {request("GET /oauth/callback?code=c&state=s1 HTTP/1.1"), "OAuth state did not match"},
      {request("GET /oauth/callback?code=c&state=S2&state=S1 HTTP/1.1"), "OAuth state did not match"},
      {request("GET /oauth/callback?code=c&state=S1%00 HTTP/1.1"), "OAuth state did not match"},
  };
  // The expected state is "S1" throughout, so `s1` shows that case matters and `S1%00` that a
  // decoded zero byte does not end the comparison.
  for (const Case& c : cases)
    EXPECT_EQ(error_of(parse_callback_request(c.received, "S1")), c.answer) << c.received;
}

// Hands out the given pieces one read at a time, then end of stream.
ReadSome pieces(std::deque<std::string> chunks) {
  // Mutable because each call consumes part of the captured chunks.
  return [chunks = std::move(chunks)](std::span<std::uint8_t> buffer) mutable -> Result<std::size_t> {
    if (chunks.empty()) return std::size_t{0};
    std::string& next = chunks.front();
    const std::size_t n = std::min(next.size(), buffer.size());
    std::copy_n(next.begin(), n, buffer.begin());
    next.erase(0, n);
    // A chunk longer than the buffer stays in front and continues on the next read. An empty chunk
    // would return 0 and look like end of stream, so tests pass only non-empty ones.
    if (next.empty()) chunks.pop_front();
    return n;
  };
}

TEST(CallbackRequest, ReadsTheHeadInPiecesUpToTheBufferSize) {
  // The blank line is spread over three pieces, so it is found only by searching the collected
  // text, not each piece alone. Bytes that arrive with its end stay in the result.
  const auto whole = read_request_head(pieces({"GET /oauth/cal", "lback HTTP/1.1\r", "\n\r", "\nrest"}));
  ASSERT_THAT(whole, IsOk());
  EXPECT_EQ(*whole, "GET /oauth/callback HTTP/1.1\r\n\r\nrest");

  // A head that fills the buffer exactly still ends in time; one byte more does not.
  const std::string filler = "GET /" + std::string(kCallbackBufferBytes - 9, 'a');
  // "GET /" is 5 bytes and the blank line's ending 4, so 5 + (N - 9) + 4 gives exactly N, the
  // buffer size.
  EXPECT_THAT(read_request_head(pieces({filler + "\r\n\r\n"})), IsOk());
  EXPECT_EQ(read_request_head(pieces({filler + "a\r\n\r\n"})).error(),
            "OAuth callback headers are incomplete");
  EXPECT_EQ(read_request_head(pieces({"GET / HTTP/1.1\r\n"})).error(),
            "OAuth callback headers are incomplete");
  EXPECT_EQ(read_request_head(pieces({})).error(), "OAuth callback headers are incomplete");
  const ReadSome failing = [](std::span<std::uint8_t>) -> Result<std::size_t> {
    return make_error("timed out");
  };
  // A failed read keeps its own message and is not taken for an early end of stream.
  EXPECT_EQ(read_request_head(failing).error(), "Failed to read OAuth callback: timed out");
}

}  // namespace
}  // namespace velkora::auth
