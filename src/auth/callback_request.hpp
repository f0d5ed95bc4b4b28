#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"

// The one request the loopback listener understands: the browser's GET of the callback path with the
// authorization response's `code` and `state`.
namespace velkora::auth {

inline constexpr std::size_t kCallbackBufferBytes = 8192;
inline constexpr std::string_view kCallbackPath = "/oauth/callback";

// Reads up to `buffer.size()` bytes; 0 when the peer closed; an error text when reading failed.
using ReadSome = std::function<Result<std::size_t>(std::span<std::uint8_t> buffer)>;

// Reads until the bytes received hold CR LF CR LF anywhere, into one buffer of kCallbackBufferBytes, and
// answers all bytes received.
Result<std::string> read_request_head(const ReadSome& read);

// The authorization code of a request head whose request line is `GET /oauth/callback?...` with the expected
// `state` (the first `code` and `state` pairs count). Headers are not looked at.
Result<std::string> parse_callback_request(std::string_view received, std::string_view expected_state);

}  // namespace velkora::auth
