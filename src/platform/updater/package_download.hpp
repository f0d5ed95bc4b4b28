#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_client.hpp"
#include "platform/result.hpp"

namespace velkora::updater {

// One GET whose body is handed over as it arrives: `on_head` sees the final status and headers first and may
// stop the transfer with an error, which is then the answer; `on_data` sees each received piece.
struct StreamHandlers {
  std::function<Status(long status, const platform::HttpHeaders& headers)> on_head;
  std::function<void(std::string_view piece)> on_data;
};
using StreamingGet =
    std::function<Status(const platform::HttpRequest& request, const StreamHandlers& handlers)>;

// The libcurl streaming GET: http and https only, no redirects, no time-out, the system's certificate
// authorities. Errors: no answer (the transport's description) or the handler's error.
Status curl_streaming_get(const platform::HttpRequest& request, const StreamHandlers& handlers);

// What a download reports while it runs.
struct DownloadEvents {
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  std::function<void(std::size_t chunk_length)> chunk;
  std::function<void()> finished;
};

// Fetches a whole package into memory. Errors: the transport's, "Download request failed with status: <n>".
Result<std::vector<std::uint8_t>> download_package(const std::string& url, const std::string& user_agent,
                                                   const DownloadEvents& events, const StreamingGet& get);

}  // namespace velkora::updater
