#pragma once

#include <string>
#include <string_view>

namespace velkora::url {

// Code point sets written as %XX. Each set holds the one before it plus the listed characters,
// except fragment, which only extends c0_control.
enum class EncodeSet {
  c0_control,       // U+0000..U+001F and everything above U+007E
  fragment,         // c0_control + space " < > `
  query,            // c0_control + space " # < >
  special_query,    // query + '
  path,             // query + ? ^ ` { }
  userinfo,         // path + / : ; = @ [ \ ] |
  component,        // userinfo + $ % & + ,
  form_urlencoded,  // component + ! ' ( ) ~
};

bool in_encode_set(char32_t c, EncodeSet set);

// Appends c as UTF-8, writing every byte of a code point in `set` as %XX (upper-case hexadecimal).
void append_percent_encoded(char32_t c, EncodeSet set, std::string& out);

// UTF-8 text (invalid sequences read as U+FFFD) percent-encoded with `set`; space_as_plus writes U+0020 as
// "+".
std::string percent_encode(std::string_view text, EncodeSet set, bool space_as_plus = false);

// Every "%" followed by two hexadecimal digits becomes that byte; all other bytes are kept.
std::string percent_decode(std::string_view text);

}  // namespace velkora::url
