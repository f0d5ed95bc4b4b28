#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"

namespace velkora::shell {

inline constexpr std::string_view EXTERNAL_URL_SCHEMES[] = {"http", "https", "mailto", "sms"};

// Opens an outside link in the user's default program; only the four schemes above are accepted. Waits for
// the program's start, never for the program: call it off the main thread.
Status open_desktop_url(std::string_view url);

// Hands the text as it is to the desktop's default program for its scheme and waits until that program has
// been started (the event loop does the starting); call it off the main thread.
Status open_external_browser(std::string_view url);

// A link a person followed in a page: opened like `open_desktop_url`, without waiting; a refusal or failure
// is only noted. On the main thread.
void open_followed_link(const std::string& url);

}  // namespace velkora::shell
