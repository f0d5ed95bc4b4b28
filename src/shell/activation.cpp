/*
 * Brings the main window forward for a second launch, or for a list of opened links when at least
 * one of them parses and has the application's scheme.
 */
#include "shell/activation.hpp"

#include <algorithm>

#include "config/app_config.hpp"
#include "platform/main_thread.hpp"
#include "url/url.hpp"

namespace velkora::shell {

void focus_main_window(platform::Application& app) {
  // The task holds only a reference, so the application must outlive it. The window is looked up
  // when the task runs, not when it is queued.
  platform::run_on_main([&app] {
    platform::Window* window = app.window("main");
    if (window == nullptr) return;
    window->show();
    window->unminimize();
    window->set_focus();
  });
}

void handle_second_launch(platform::Application& app, const std::vector<std::string>&, const std::string&) {
  focus_main_window(app);
}

bool contains_app_url(const std::vector<std::string>& urls) {
  return std::any_of(urls.begin(), urls.end(), [](const std::string& text) {
    const auto parsed = url::parse(text);
    return parsed && parsed->scheme() == config::kUrlScheme;
  });
}

void handle_opened_urls(platform::Application& app, const std::vector<std::string>& urls) {
  if (contains_app_url(urls)) focus_main_window(app);
}

}  // namespace velkora::shell
