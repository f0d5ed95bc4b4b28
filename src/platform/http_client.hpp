#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.hpp"

// The program's HTTP(S) client for its own requests (identity provider, update host). Requests have no
// time-out and trust the system's certificate authorities; only http and https are spoken.
namespace velkora::platform {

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

struct HttpResponse {
  long status = 0;
  HttpHeaders headers;  // as received, in order; values without surrounding white space
  std::string body;

  // The first header of that name (compared without regard to ASCII case), or null.
  const std::string* header(std::string_view name) const;
};

struct HttpClientOptions {
  // Redirects among http and https, up to 10; never from https to http, so a body meant for a TLS peer never
  // travels in the clear.
  bool follow_redirects = false;
};

// One client serves one request at a time; its connections are reused between requests.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // The complete answer, whatever its status; an error when no answer arrived (name resolution, connection,
  // TLS, reading).
  virtual Result<HttpResponse> send(const HttpRequest& request) = 0;
};

using HttpClientFactory = std::function<Result<std::unique_ptr<HttpClient>>(const HttpClientOptions&)>;

// The libcurl client.
Result<std::unique_ptr<HttpClient>> create_http_client(const HttpClientOptions& options);

// Whether a Content-Type value names JSON: "application/json" or an "application/...+json" type, in any case,
// with any parameters.
bool is_json_content_type(std::string_view content_type);

// ASCII case-insensitive equality, as header names compare.
bool header_name_equals(std::string_view a, std::string_view b);

}  // namespace velkora::platform
