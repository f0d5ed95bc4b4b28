#include "platform/acl/glob.hpp"

#include <fnmatch.h>

#include <string>

namespace velkora::platform {

bool glob_match(std::string_view pattern, std::string_view text) {
  // fnmatch reads C strings: an embedded NUL would cut the text short, so such input never matches.
  if (pattern.find('\0') != std::string_view::npos || text.find('\0') != std::string_view::npos) return false;
  const std::string pattern_c{pattern};
  const std::string text_c{text};
  return fnmatch(pattern_c.c_str(), text_c.c_str(), 0) == 0;
}

}  // namespace velkora::platform
