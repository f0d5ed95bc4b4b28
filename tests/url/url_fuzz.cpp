// Fuzz target: whatever parses must serialise to text that parses back to the same components and the same
// text, also after the setters, and relative to a few kinds of base.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "url/url.hpp"

namespace {

using velkora::url::Url;

// Aborting is what makes the fuzzer record the input as a crash; the message on stderr names the
// broken rule and the URL.
void require(bool condition, const char* what, const std::string& href) {
  if (condition) return;
  std::fprintf(stderr, "%s: <%s>\n", what, href.c_str());
  std::abort();
}

void check_round_trip(const Url& url) {
  const std::string href = url.href();
  const auto again = velkora::url::parse(href);
  // Has to come first: the checks below dereference the result, and require does not return on
  // failure.
  require(again.ok(), "serialised URL does not parse", href);
  require(*again == url, "serialised URL parses to different components", href);
  require(again->href() == href, "serialised URL changes when parsed again", href);
  require(again->origin() == url.origin(), "origin changes when parsed again", href);
}

void check(const velkora::Result<Url>& parsed, std::string_view text) {
  if (!parsed) return;
  check_round_trip(*parsed);
  Url stripped = *parsed;
  stripped.set_search("");
  stripped.set_hash("");
  check_round_trip(stripped);
  // Starts again from the parsed URL, not from stripped, so the raw fuzz text becomes the path
  // while query and fragment are still present.
  Url repathed = *parsed;
  repathed.set_pathname(text);
  check_round_trip(repathed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once, on the first call. The results are dereferenced unchecked, so a base added here
  // has to parse.
  static const Url bases[] = {
      *velkora::url::parse("http://user:pw@example.com:8080/a/b?q#f"),
      *velkora::url::parse("file:///C:/dir/file"),
      *velkora::url::parse("sc://host/p/q"),
      *velkora::url::parse("sc:/p/q"),
      *velkora::url::parse("sc:opaque"),
  };
  // The view has no terminating NUL and borrows the fuzzer's buffer for this call.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(velkora::url::parse(text), text);
  for (const Url& base : bases) check(velkora::url::parse(text, base), text);
  return 0;
}
