#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

// The program's HTTP(S) client for its own requests (identity provider, update host). Requests trust the
// system's certificate authorities; only http and https are spoken.
namespace velkora::net {

struct HttpHeader {
  std::string name;
  std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

struct HttpRequest {
  std::string method;
  std::string url;  // absolute
  HttpHeaders headers;
  std::string body;
};

// The first header of that name (compared without regard to ASCII case), or null.
const std::string* find_header(const HttpHeaders& headers, std::string_view name);

struct HttpResponse {
  long status = 0;
  HttpHeaders headers;  // as received, in order; values without surrounding white space
  std::string body;

  const std::string* header(std::string_view name) const { return find_header(headers, name); }
};

// An answer handed over as it arrives: `on_head` sees the final status and headers first and may stop the
// transfer with an error, which is then the answer; `on_data` sees each received piece of the body.
struct HttpStreamHandlers {
  std::function<Status(long status, const HttpHeaders& headers)> on_head;
  std::function<void(std::string_view piece)> on_data;
};

// How long a request may wait. There is no limit on the whole transfer, so a large download goes on as long
// as bytes keep arriving; a peer that stops sending ends it.
struct HttpTimeouts {
  // Until the connection (and its TLS handshake) is up.
  std::chrono::milliseconds connect;
  // No byte sent or received for this long, whether waiting for the answer or within its body.
  std::chrono::milliseconds stall;
};

// Sign-in requests (discovery, code exchange): the person waits on the sign-in screen.
inline constexpr HttpTimeouts kSignInTimeouts{std::chrono::seconds(10), std::chrono::seconds(30)};
// Session requests (refresh, revocation): every signed API request may wait behind a refresh.
inline constexpr HttpTimeouts kSessionTimeouts{std::chrono::seconds(10), std::chrono::seconds(20)};
// Update manifest and package download: a slow mirror still makes progress.
inline constexpr HttpTimeouts kDownloadTimeouts{std::chrono::seconds(15), std::chrono::seconds(60)};

struct HttpClientOptions {
  // Redirects among http and https, up to 10; never from https to http, so a body meant for a TLS peer never
  // travels in the clear.
  bool follow_redirects = false;
  HttpTimeouts timeouts = kDownloadTimeouts;
};

// The text of a request that ran out of time: "Request timed out: " and what did not happen in time.
inline constexpr std::string_view kTimedOut = "Request timed out: ";

// One client serves one request at a time; its connections are reused between requests.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // The answer, whatever its status, streamed to `handlers`; `on_head` is called exactly once when the
  // transfer succeeds. Errors: no answer arrived (name resolution, connection, TLS, reading, a time-out of
  // the client's options, which starts with kTimedOut), or `on_head`'s.
  virtual Status send_streaming(const HttpRequest& request, const HttpStreamHandlers& handlers) = 0;
  // The complete answer, whatever its status; an error when no answer arrived.
  Result<HttpResponse> send(const HttpRequest& request);
};

using HttpClientFactory = std::function<Result<std::unique_ptr<HttpClient>>(const HttpClientOptions&)>;

// The libcurl client.
Result<std::unique_ptr<HttpClient>> create_http_client(const HttpClientOptions& options);

// Whether a Content-Type value names JSON: "application/json" or an "application/...+json" type, in any case,
// with any parameters.
bool is_json_content_type(std::string_view content_type);

// ASCII case-insensitive equality, as header names compare.
bool header_name_equals(std::string_view a, std::string_view b);

}  // namespace velkora::net
