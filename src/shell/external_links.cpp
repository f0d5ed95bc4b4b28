/*
 * Links leave the program here along two paths: one waits for the launch and returns its status,
 * the other returns at once and only logs a refusal or failure. Both parse the URL and look up its
 * scheme in the header's list before launching; open_external_browser does no check of its own.
 */
#include "shell/external_links.hpp"

#include <algorithm>
#include <future>

#include "base/log.hpp"
#include "platform/main_thread.hpp"
#include "platform/uri_launcher.hpp"
#include "url/url.hpp"

namespace velkora::shell {
namespace {

Status check_external_url(std::string_view url) {
  const auto parsed = url::parse(url);
  if (!parsed) return make_error("Invalid external URL");
  const std::string& scheme = parsed->scheme();
  // The match is exact and covers the whole scheme.
  if (std::find(std::begin(EXTERNAL_URL_SCHEMES), std::end(EXTERNAL_URL_SCHEMES), scheme) ==
      std::end(EXTERNAL_URL_SCHEMES)) {
    return make_error("External URL scheme is not allowed");
  }
  return {};
}

}  // namespace

Status open_desktop_url(std::string_view url) {
  VELKORA_TRY(check_external_url(url));
  // The text as received, not the parser's normalised form.
  return open_external_browser(url);
}

Status open_external_browser(std::string_view url) {
  std::promise<Status> outcome;
  std::future<Status> started = outcome.get_future();
  // The lambdas refer to the promise on this stack frame, which the wait below keeps alive until a
  // status arrives.
  platform::run_on_main([&outcome, text = std::string(url)] {
    platform::launch_default_handler(text,
                                     [&outcome](Status status) { outcome.set_value(std::move(status)); });
  });
  VELKORA_TRY_WITHIN(started.get(), "Failed to open browser: ");
  return {};
}

void open_followed_link(const std::string& url) {
  if (Status allowed = check_external_url(url); !allowed) {
    base::debug_log("followed link " + url + " not opened: " + allowed.error());
    return;
  }
  platform::launch_default_handler(url, [url](const Status& status) {
    if (!status) base::debug_log("followed link " + url + " not opened: " + status.error());
  });
}

}  // namespace velkora::shell
