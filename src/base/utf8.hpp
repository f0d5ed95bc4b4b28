#pragma once

#include <string>
#include <string_view>

namespace velkora::base {

// UTF-8 decoding that replaces each maximal invalid subsequence by U+FFFD; a leading byte order mark is kept.
std::u32string decode_utf8(std::string_view bytes);

void append_utf8(char32_t c, std::string& out);

// The bytes as UTF-8 with each maximal invalid subsequence replaced by U+FFFD.
std::string replace_invalid_utf8(std::string_view bytes);

// Whether the bytes are UTF-8 as they are, NUL included: what replace_invalid_utf8 keeps unchanged.
bool is_utf8(std::string_view bytes);

}  // namespace velkora::base
