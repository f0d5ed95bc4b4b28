/*
 * Streams an HTTP GET through libcurl and gathers a package's body in memory. download_package
 * builds two handlers and passes them to the StreamingGet it was given, a role curl_streaming_get
 * can fill. There libcurl calls on_header for header lines and on_body for body pieces, both
 * sharing one Transfer on the caller's stack. A head that on_head refuses is recorded in
 * Transfer::stopped, ends the transfer and becomes the result.
 */
#include "platform/updater/package_download.hpp"

#include <curl/curl.h>

#include <charconv>
#include <memory>
#include <mutex>

namespace velkora::updater {
namespace {

struct Transfer {
  CURL* handle;
  const StreamHandlers* handlers;
  platform::HttpHeaders headers;
  bool head_done = false;
  std::optional<std::string> stopped;  // the handler's error
};

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The end of a header block: interim (1xx) answers are skipped, the final one goes to `on_head`.
bool finish_head(Transfer& transfer) {
  long status = 0;
  curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
  // Leaving head_done false lets the next status line start a new block: after a 100, the 200 that
  // follows is the one reported.
  if (status >= 100 && status < 200) return true;
  transfer.head_done = true;
  if (Status accepted = transfer.handlers->on_head(status, transfer.headers); !accepted) {
    transfer.stopped = accepted.error();
    return false;
  }
  return true;
}

// Gets one header line per call, line ending included. Returning anything but the full byte count
// makes libcurl abort, which is how a refused head stops the transfer.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  if (transfer.head_done) return size * count;  // trailers after the body
  if (line.starts_with("HTTP/")) {
    // A new status line drops the headers of an earlier interim answer, so they do not mix with
    // the final ones.
    transfer.headers.clear();
  } else if (trim(line).empty()) {
    if (!finish_head(transfer)) return 0;
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    transfer.headers.push_back(
        {std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1)))});
  }
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.handlers->on_data(std::string_view(data, size * count));
  return size * count;
}

struct CurlCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The first Content-Length decides, and its whole value must be a number that fits 64 bits: "1024"
// gives 1024, while "10, 10" stops at the comma and gives nothing, as do an empty value and an
// overflow.
std::optional<std::uint64_t> content_length(const platform::HttpHeaders& headers) {
  for (const platform::HttpHeader& header : headers) {
    if (!platform::header_name_equals(header.name, "Content-Length")) continue;
    std::uint64_t length = 0;
    const char* end = header.value.data() + header.value.size();
    const auto [stop, error] = std::from_chars(header.value.data(), end, length);
    if (error == std::errc() && stop == end && !header.value.empty()) return length;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Status curl_streaming_get(const platform::HttpRequest& request, const StreamHandlers& handlers) {
  static std::once_flag once;
  static CURLcode init = CURLE_OK;
  std::call_once(once, [] { init = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (init != CURLE_OK)
    return make_error(std::string("libcurl could not be initialised: ") + curl_easy_strerror(init));

  const std::unique_ptr<CURL, CurlCleanup> handle(curl_easy_init());
  if (!handle) return make_error("libcurl could not create a transfer handle");
  curl_slist* list = nullptr;
  for (const platform::HttpHeader& header : request.headers) {
    // A failed append returns null and leaves the old list intact, so the result is held apart
    // until checked and the old list can still be freed.
    curl_slist* next = curl_slist_append(list, (header.name + ": " + header.value).c_str());
    if (next == nullptr) {
      curl_slist_free_all(list);
      return make_error("out of memory");
    }
    list = next;
  }
  const std::unique_ptr<curl_slist, CurlCleanup> header_list(list);

  Transfer transfer{handle.get(), &handlers, {}, false, std::nullopt};
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is therefore a final answer: a 302 reaches on_head as 302, and download_package
  // turns it into an error.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, header_list.get());
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  const CURLcode code = curl_easy_perform(h);
  // Checked before the libcurl code, since a refusal also surfaces there as a generic write error
  // that would hide the handler's message.
  if (transfer.stopped) return make_error(*transfer.stopped);
  if (code != CURLE_OK) return make_error(error_text[0] != '\0' ? error_text : curl_easy_strerror(code));
  if (!transfer.head_done && !finish_head(transfer)) return make_error(*transfer.stopped);
  return {};
}

Result<std::vector<std::uint8_t>> download_package(const std::string& url, const std::string& user_agent,
                                                   const DownloadEvents& events, const StreamingGet& get) {
  std::vector<std::uint8_t> bytes;
  const platform::HttpRequest request{
      "GET", url, {{"Accept", "application/octet-stream"}, {"User-Agent", user_agent}}, {}};
  StreamHandlers handlers;
  handlers.on_head = [&](long status, const platform::HttpHeaders& headers) -> Status {
    if (status < 200 || status > 299) {
      return make_error("Download request failed with status: " + std::to_string(status));
    }
    events.started(content_length(headers));
    return {};
  };
  handlers.on_data = [&](std::string_view piece) {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
    events.chunk(piece.size());
  };
  // The handlers refer to locals of this function, so `get` must be done with them when it
  // returns. On an error the bytes gathered so far are dropped and `finished` is not called.
  if (Status fetched = get(request, handlers); !fetched) return make_error(fetched.error());
  events.finished();
  return bytes;
}

}  // namespace velkora::updater
