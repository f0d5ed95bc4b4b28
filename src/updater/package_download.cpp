/*
 * Fetches a package with one GET and gathers the body in memory while reporting progress.
 * `started` comes once a 2xx status is seen, `chunk` after each piece is stored, and `finished`
 * only when the transfer has succeeded. On an error the collected bytes are discarded and
 * `finished` is not called. All three callbacks must be set, since calling an empty std::function
 * throws.
 */
#include "updater/package_download.hpp"

#include <charconv>

namespace velkora::updater {
namespace {

std::optional<std::uint64_t> content_length(const net::HttpHeaders& headers) {
  const std::string* value = net::find_header(headers, "Content-Length");
  if (value == nullptr || value->empty()) return std::nullopt;
  std::uint64_t length = 0;
  const char* end = value->data() + value->size();
  const auto [stop, error] = std::from_chars(value->data(), end, length);
  // The whole value must be a number that fits: "1024" gives 1024, while "12a" or an overflow
  // counts as unknown length.
  if (error == std::errc() && stop == end) return length;
  return std::nullopt;
}

}  // namespace

Result<std::vector<std::uint8_t>> download_package(const std::string& url, const std::string& user_agent,
                                                   const DownloadEvents& events, net::HttpClient& client) {
  std::vector<std::uint8_t> bytes;
  const net::HttpRequest request{
      "GET", url, {{"Accept", "application/octet-stream"}, {"User-Agent", user_agent}}, {}};
  net::HttpStreamHandlers handlers;
  handlers.on_head = [&](long status, const net::HttpHeaders& headers) -> Status {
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
  VELKORA_TRY(client.send_streaming(request, handlers));
  events.finished();
  return bytes;
}

}  // namespace velkora::updater
