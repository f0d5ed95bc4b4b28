#pragma once

#include <string>

#include "platform/application.hpp"
#include "platform/menu.hpp"

namespace velkora::shell {

inline constexpr const char* kDesktopMenuEvent = "velkora://desktop-menu";

// The application's menu bar, with the About metadata from the package version.
std::vector<platform::MenuItem> application_menu(const base::SemVer& version);

Status configure_menu(platform::Application& app);

// The three navigation items act on the main web view; any other id goes to the pages as an event.
void handle_menu_event(platform::Application& app, const std::string& id);

}  // namespace velkora::shell
