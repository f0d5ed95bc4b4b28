#pragma once

#include <string>
#include <vector>

#include "platform/application.hpp"

namespace velkora::shell {

// Shows the main window, brings it out of the minimised state and gives it the keyboard focus. The requests
// are carried out on the main thread, so any thread may ask; without a main window nothing happens.
void focus_main_window(platform::Application& app);

// The single-instance callback: a second launch only brings the window forward.
void handle_second_launch(platform::Application& app, const std::vector<std::string>& args,
                          const std::string& cwd);

// Whether any of the URLs has exactly the application's scheme; nothing else of a URL is looked at.
bool contains_app_url(const std::vector<std::string>& urls);

// Opened links: one focus for a list holding at least one link of the application's scheme.
void handle_opened_urls(platform::Application& app, const std::vector<std::string>& urls);

}  // namespace velkora::shell
