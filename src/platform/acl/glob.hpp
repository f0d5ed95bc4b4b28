#pragma once

#include <string_view>

namespace velkora::platform {

// Shell-style match of a whole label: "*" any run of characters, "?" one character, "[...]" / "[!...]" a
// character class, "\" quotes the next character. Case-sensitive; "/" and a leading "." are ordinary.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace velkora::platform
