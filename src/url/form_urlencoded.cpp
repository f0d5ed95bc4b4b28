/*
 * Converts between form text and name/value pairs, leaving the escaping to the percent-encoding
 * functions.
 */
#include "url/form_urlencoded.hpp"

#include <algorithm>

#include "base/utf8.hpp"
#include "url/percent_encoding.hpp"

namespace velkora::url {
namespace {

std::string decode_form_text(std::string_view text) {
  std::string spaced(text);
  // Done before decoding, so that an escaped plus, %2B, stays a plus. Repairing UTF-8 comes last
  // because escapes can produce stray bytes.
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return base::replace_invalid_utf8(percent_decode(spaced));
}

}  // namespace

FormFields parse_form_urlencoded(std::string_view text) {
  FormFields fields;
  std::size_t start = 0;
  // The last piece ends at text.size(), which moves start one past it and ends the loop.
  while (start <= text.size()) {
    const std::size_t amp = std::min(text.find('&', start), text.size());
    const std::string_view piece = text.substr(start, amp - start);
    start = amp + 1;
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    // Without "=" the whole piece is the name: "a&b=1=2" gives "a" with an empty value and "b"
    // with "1=2".
    const std::string_view name = piece.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
    fields.emplace_back(decode_form_text(name), decode_form_text(value));
  }
  return fields;
}

std::string serialize_form_urlencoded(const FormFields& fields) {
  std::string text;
  for (const auto& [name, value] : fields) {
    if (!text.empty()) text += '&';
    text += percent_encode(name, EncodeSet::form_urlencoded, true);
    text += '=';
    text += percent_encode(value, EncodeSet::form_urlencoded, true);
  }
  return text;
}

}  // namespace velkora::url
