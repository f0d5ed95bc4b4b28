#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"

namespace velkora::shell {

inline constexpr std::string_view EXTERNAL_URL_SCHEMES[] = {"http", "https", "mailto", "sms"};

// The system opener that hands a URL to the default browser, mail or message program.
inline constexpr const char* kSystemOpener = "xdg-open";

// Opens an outside link in the user's default program; only the four schemes above are accepted.
Status open_desktop_url(std::string_view url);

// Hands the text to the system opener as its only argument and waits for it to exit.
Status open_external_browser(std::string_view url);

}  // namespace velkora::shell
