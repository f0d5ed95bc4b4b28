#include "net/http_client.hpp"

#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <optional>

namespace velkora::net {
namespace {

constexpr long kMaxRedirects = 10;

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trim_white_space(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

Status global_init() {
  static std::once_flag once;
  static CURLcode code = CURLE_OK;
  std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (code != CURLE_OK)
    return make_error(std::string("libcurl could not be initialised: ") + curl_easy_strerror(code));
  return {};
}

using Clock = std::chrono::steady_clock;

// One transfer as curl reports it: the headers of the response being read, and whether its head went out.
struct Transfer {
  CURL* handle;
  const HttpStreamHandlers& handlers;
  std::chrono::milliseconds stall_limit;
  HttpHeaders headers;
  bool in_head = false;  // between a status line and the empty line that ends its headers
  bool head_delivered = false;
  std::optional<std::string> stopped;  // `on_head`'s error
  curl_off_t bytes_moved = 0;          // body bytes sent and received, as the progress callback last saw them
  Clock::time_point last_movement = Clock::now();  // of body bytes or header lines
  bool stalled = false;
};

// "20 seconds", "1 second", "250 ms".
std::string duration_text(std::chrono::milliseconds duration) {
  const auto count = duration.count();
  if (count % 1000 != 0) return std::to_string(count) + " ms";
  const auto seconds = count / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// curl's own low-speed check averages over its window, so a peer that trickles a byte now and then passes
// it; this one ends the transfer after `stall_limit` without a single byte in either direction. The counts
// curl passes are of body bytes only; header lines mark movement in their own callback.
int on_progress(void* user, curl_off_t download_total, curl_off_t downloaded, curl_off_t upload_total,
                curl_off_t uploaded) {
  (void)download_total;
  (void)upload_total;
  auto& transfer = *static_cast<Transfer*>(user);
  const Clock::time_point now = Clock::now();
  if (downloaded + uploaded != transfer.bytes_moved) {
    transfer.bytes_moved = downloaded + uploaded;
    transfer.last_movement = now;
    return 0;
  }
  if (now - transfer.last_movement < transfer.stall_limit) return 0;
  transfer.stalled = true;
  return 1;
}

// The head goes out with the first piece of body, or at the end of a transfer without one: only then is it
// sure to belong to the final answer rather than to an interim 1xx one or a redirect that curl follows (curl
// drops the bodies of those).
bool deliver_head(Transfer& transfer) {
  transfer.head_delivered = true;
  long status = 0;
  curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
  if (Status accepted = transfer.handlers.on_head(status, transfer.headers); !accepted) {
    transfer.stopped = accepted.error();
    return false;
  }
  return true;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.last_movement = Clock::now();
  if (!transfer.head_delivered && !deliver_head(transfer)) return 0;
  transfer.handlers.on_data(std::string_view(data, size * count));
  return size * count;
}

// Called once per header line of every response curl reads; a status line starts a new response (an interim
// 100 answer, or the next hop of a redirect), so only the final response's headers remain. Lines after the
// empty one are trailers of a chunked body and are not kept.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.last_movement = Clock::now();
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    transfer.headers.clear();
    transfer.in_head = true;
    return size * count;
  }
  if (!transfer.in_head) return size * count;
  if (trim_white_space(line).empty()) {
    transfer.in_head = false;
  } else if (line.front() == ' ' || line.front() == '\t') {
    // An obsolete folded continuation belongs to the previous header.
    if (!transfer.headers.empty()) {
      std::string& value = transfer.headers.back().value;
      value += ' ';
      value += trim_white_space(line);
    }
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    transfer.headers.push_back(
        {std::string(line.substr(0, colon)), std::string(trim_white_space(line.substr(colon + 1)))});
  }
  return size * count;
}

class HeaderList {
 public:
  HeaderList() = default;
  HeaderList(const HeaderList&) = delete;
  HeaderList& operator=(const HeaderList&) = delete;
  ~HeaderList() { curl_slist_free_all(list_); }

  bool add(const std::string& line) {
    curl_slist* next = curl_slist_append(list_, line.c_str());
    if (next == nullptr) return false;
    list_ = next;
    return true;
  }
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient(CURL* handle, HttpClientOptions options) : handle_(handle), options_(options) {}
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;
  ~CurlHttpClient() override { curl_easy_cleanup(handle_); }

  Status send_streaming(const HttpRequest& request, const HttpStreamHandlers& handlers) override {
    const std::lock_guard lock(mutex_);
    // Reset keeps the connection cache, so the next request to the same host reuses its connection.
    curl_easy_reset(handle_);
    HeaderList headers;
    for (const HttpHeader& header : request.headers) {
      // "Name;" is curl's way of sending a header with an empty value.
      if (!headers.add(header.value.empty() ? header.name + ";" : header.name + ": " + header.value)) {
        return make_error("out of memory");
      }
    }
    // curl would otherwise ask larger bodies to wait for "100 Continue".
    if (!headers.add("Expect:")) return make_error("out of memory");

    Transfer transfer{handle_, handlers, options_.timeouts.stall, {}, false, false, std::nullopt};
    char error_text[CURL_ERROR_SIZE] = {};
    const bool https =
        request.url.size() >= 8 && header_name_equals(std::string_view(request.url).substr(0, 8), "https://");
    curl_easy_setopt(handle_, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, options_.follow_redirects ? 1L : 0L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(handle_, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.timeouts.connect.count()));
    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, &transfer);
    if (request.method == "GET" && request.body.empty()) {
      curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
    } else {
      curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, request.body.data());
      if (request.method != "POST") curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    const CURLcode code = curl_easy_perform(handle_);
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, nullptr);
    if (transfer.stopped) return make_error(*transfer.stopped);
    if (transfer.stalled) {
      return make_error(std::string(kTimedOut) + "nothing was sent or received for " +
                        duration_text(options_.timeouts.stall));
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
      return make_error(std::string(kTimedOut) + "no connection within " +
                        duration_text(options_.timeouts.connect));
    }
    if (code != CURLE_OK) return make_error(error_text[0] != '\0' ? error_text : curl_easy_strerror(code));
    if (!transfer.head_delivered && !deliver_head(transfer)) return make_error(*transfer.stopped);
    return {};
  }

 private:
  std::mutex mutex_;
  CURL* handle_;
  HttpClientOptions options_;
};

}  // namespace

const std::string* find_header(const HttpHeaders& headers, std::string_view name) {
  for (const HttpHeader& header : headers) {
    if (header_name_equals(header.name, name)) return &header.value;
  }
  return nullptr;
}

Result<HttpResponse> HttpClient::send(const HttpRequest& request) {
  HttpResponse response;
  const HttpStreamHandlers collect{[&response](long status, const HttpHeaders& headers) -> Status {
                                     response.status = status;
                                     response.headers = headers;
                                     return {};
                                   },
                                   [&response](std::string_view piece) { response.body.append(piece); }};
  VELKORA_TRY(send_streaming(request, collect));
  return response;
}

bool header_name_equals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

bool is_json_content_type(std::string_view content_type) {
  std::string type(trim_white_space(content_type.substr(0, content_type.find(';'))));
  for (char& c : type) c = ascii_lower(c);
  return type == "application/json" || (type.starts_with("application/") && type.ends_with("+json"));
}

Result<std::unique_ptr<HttpClient>> create_http_client(const HttpClientOptions& options) {
  VELKORA_TRY(global_init());
  CURL* handle = curl_easy_init();
  if (handle == nullptr) return make_error("libcurl could not create a transfer handle");
  return std::unique_ptr<HttpClient>(std::make_unique<CurlHttpClient>(handle, options));
}

}  // namespace velkora::net
