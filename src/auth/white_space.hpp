#pragma once

#include <string>
#include <string_view>
#include <vector>

// White space as Unicode defines it (the White_Space property), for texts that people type or configure.
namespace velkora::auth {

bool is_white_space(char32_t c);

// The UTF-8 text without leading and trailing white space.
std::string trim_white_space(std::string_view text);

// The pieces between runs of white space; none for a text of only white space.
std::vector<std::string> split_white_space(std::string_view text);

}  // namespace velkora::auth
