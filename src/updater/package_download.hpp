#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "net/http_client.hpp"

namespace velkora::updater {

// What a download reports while it runs.
struct DownloadEvents {
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  std::function<void(std::size_t chunk_length)> chunk;
  std::function<void()> finished;
};

// Fetches a whole package into memory, streamed so that `events` follow its progress. Errors: the
// transport's, "Download request failed with status: <n>".
Result<std::vector<std::uint8_t>> download_package(const std::string& url, const std::string& user_agent,
                                                   const DownloadEvents& events, net::HttpClient& client);

}  // namespace velkora::updater
