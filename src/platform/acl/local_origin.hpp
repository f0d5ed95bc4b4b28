#pragma once

#include <string_view>

namespace velkora::platform {

// The origin of the pages that the program serves itself.
inline constexpr std::string_view kLocalOrigin = "app://localhost";

// True when the page address parses as a URL of scheme "app" whose host is "localhost" (ASCII case ignored:
// hosts of non-special schemes keep their case when parsed), with no user information and no port. Anything
// else, including text that does not parse, is remote.
bool is_local_origin(std::string_view url_text);

}  // namespace velkora::platform
