#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora::url {

// Name/value pairs of an application/x-www-form-urlencoded text, in order, as UTF-8.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Splits at "&" (empty pieces skipped) and the first "=", reads "+" as a space and decodes percent escapes;
// bytes that are not UTF-8 become U+FFFD.
FormFields parse_form_urlencoded(std::string_view text);

// Letters, digits and "*-._" stay, a space becomes "+", every other byte is written as %XX.
std::string serialize_form_urlencoded(const FormFields& fields);

}  // namespace velkora::url
