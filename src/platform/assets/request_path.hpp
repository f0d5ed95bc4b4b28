#pragma once

#include <string>
#include <string_view>

namespace velkora::platform {

// Percent-decodes a URL path: a "%" without two hexadecimal digits after it stays as it is, and every
// maximal byte run that is not UTF-8 becomes one U+FFFD.
std::string percent_decode_lossy(std::string_view text);

}  // namespace velkora::platform
