/*
 * Takes the authorization code out of the browser's redirect to the loopback listener.
 * read_request_head collects bytes through the caller's read function until the blank line, and
 * parse_callback_request checks the resulting text. The checks run in a fixed order, method, path,
 * code, then state, and the first that fails decides the error.
 */
#include "auth/callback_request.hpp"

#include <array>
#include <optional>

#include "auth/white_space.hpp"
#include "base/utf8.hpp"
#include "url/form_urlencoded.hpp"
#include "url/url.hpp"

namespace velkora::auth {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";

// The pointer refers into `fields`, which must outlive it. A name with an empty value is found;
// only an absent name gives null.
const std::string* first_value(const url::FormFields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return &value;
  }
  return nullptr;
}

}  // namespace

Result<std::string> read_request_head(const ReadSome& read) {
  std::array<std::uint8_t, kCallbackBufferBytes> buffer{};
  std::size_t received = 0;
  for (;;) {
    // Also keeps the span below from being empty: a read into no space could return 0 and pass for
    // a closed connection.
    if (received == buffer.size()) return make_error("OAuth callback headers are incomplete");
    VELKORA_ASSIGN_OR_RETURN_WITHIN(auto got, read(std::span(buffer).subspan(received)),
                                    "Failed to read OAuth callback: ");
    if (got == 0) return make_error("OAuth callback headers are incomplete");
    // Only the new bytes and the three before them can complete the blank line.
    const std::size_t search_from = received < 3 ? 0 : received - 3;
    received += got;
    const std::string_view text(reinterpret_cast<const char*>(buffer.data()), received);
    if (text.find(kHeadEnd, search_from) != std::string_view::npos) return std::string(text);
  }
}

Result<std::string> parse_callback_request(std::string_view received, std::string_view expected_state) {
  const std::string text = base::replace_invalid_utf8(received);
  // Without a line feed, find gives npos and the whole text is taken as the request line.
  std::string_view line = std::string_view(text).substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  const std::vector<std::string> words = split_white_space(line);
  if (words.empty() || words[0] != "GET") return make_error("OAuth callback must use GET");
  if (words.size() < 2) return make_error("OAuth callback is malformed");

  // The request target is expected to be just a path and query, so a fixed origin is put in front
  // to make it a full URL for the parser.
  const Result<url::Url> target = url::parse("http://127.0.0.1" + words[1]);
  if (!target) return make_error("Invalid OAuth callback");
  if (target->pathname() != kCallbackPath) return make_error("Unexpected OAuth callback path");

  const url::FormFields query = url::parse_form_urlencoded(target->query().value_or(""));
  const std::string* code = first_value(query, "code");
  if (code == nullptr) return make_error("OAuth callback is missing code");
  const std::string* state = first_value(query, "state");
  if (state == nullptr) return make_error("OAuth callback is missing state");
  // Ties the callback to this sign-in attempt; a code that arrives with another state is not
  // returned.
  if (*state != expected_state) return make_error("OAuth state did not match");
  return *code;
}

}  // namespace velkora::auth
