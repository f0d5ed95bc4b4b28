#include "shell/external_links.hpp"

#include <algorithm>

#include "os/process.hpp"
#include "url/url.hpp"

namespace velkora::shell {

Status open_desktop_url(std::string_view url) {
  const auto parsed = url::parse(url);
  if (!parsed) return make_error("Invalid external URL");
  const std::string& scheme = parsed->scheme();
  if (std::find(std::begin(EXTERNAL_URL_SCHEMES), std::end(EXTERNAL_URL_SCHEMES), scheme) ==
      std::end(EXTERNAL_URL_SCHEMES)) {
    return make_error("External URL scheme is not allowed");
  }
  // The text as received, not the parser's normalised form.
  return open_external_browser(url);
}

Status open_external_browser(std::string_view url) {
  const auto status = os::run_program({kSystemOpener, std::string(url)});
  if (!status) return status.failure("Failed to open browser: ");
  if (status.value() != 0) return make_error("Browser command exited unsuccessfully");
  return {};
}

}  // namespace velkora::shell
