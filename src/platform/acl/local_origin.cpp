/*
 * Tells the program's own pages from all others by comparing the parts of the parsed address
 * rather than a text prefix, so a longer host that merely begins with "localhost" stays remote.
 */
#include "platform/acl/local_origin.hpp"

#include <algorithm>

#include "url/url.hpp"

namespace velkora::platform {

namespace {

// Folds only `text`; `lower` must already be in lower case.
bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  auto to_lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(text, lower, [&](char a, char b) { return to_lower(a) == b; });
}

}  // namespace

bool is_local_origin(std::string_view url_text) {
  const auto url = url::parse(url_text);
  return url.ok() && url->scheme() == "app" && !url->includes_credentials() && !url->port() &&
         equals_ignoring_ascii_case(url->hostname(), "localhost");
}

}  // namespace velkora::platform
