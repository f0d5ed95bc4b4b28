/*
 * Builds the menu bar and routes clicks on the items that the platform does not handle itself.
 * configure_menu registers the menu together with handle_menu_event, which tries navigation_script
 * first and emits an event for the ids it does not know.
 */
#include "shell/menu.hpp"

#include "shell/update_policy.hpp"

namespace velkora::shell {
namespace {

using platform::PredefinedItem;

// The ids must stay equal to those given to text_item in application_menu. Null means "not a
// navigation item", so a renamed id would go out as an event instead of navigating.
const char* navigation_script(const std::string& id) {
  if (id == "reload") return "window.location.reload()";
  if (id == "open_downloads") return "window.location.href = '/download'";
  if (id == "new_doc") return "window.location.href = '/doc/create'";
  return nullptr;
}

}  // namespace

std::vector<platform::MenuItem> application_menu(const base::SemVer& version) {
  platform::AboutMetadata about;
  about.short_version = version.short_version();
  // Zero stands for no usable build number and leaves about.version unset; 1.4.0+27 shows "27".
  if (const auto build = desktop_build_number(version); build != 0) about.version = std::to_string(build);
  return {
      platform::submenu("Velkora", {platform::predefined_item(PredefinedItem::About, about),
                                    platform::separator(), platform::predefined_item(PredefinedItem::Quit)}),
      platform::submenu("File", {platform::text_item("new_doc", "New Doc"),
                                 platform::text_item("open_downloads", "Downloads"), platform::separator(),
                                 platform::predefined_item(PredefinedItem::CloseWindow)}),
      platform::submenu(
          "Edit",
          {platform::predefined_item(PredefinedItem::Undo), platform::predefined_item(PredefinedItem::Redo),
           platform::separator(), platform::predefined_item(PredefinedItem::Cut),
           platform::predefined_item(PredefinedItem::Copy), platform::predefined_item(PredefinedItem::Paste),
           platform::predefined_item(PredefinedItem::SelectAll)}),
      platform::submenu("View", {platform::text_item("reload", "Reload"), platform::separator(),
                                 platform::predefined_item(PredefinedItem::Fullscreen)}),
  };
}

Status configure_menu(platform::Application& app) {
  return platform::set_application_menu(app, application_menu(app.context().package.version),
                                        handle_menu_event);
}

void handle_menu_event(platform::Application& app, const std::string& id) {
  if (const char* script = navigation_script(id)) {
    // Without a main window the click is dropped: the return below applies either way, so no event
    // is sent.
    if (platform::Window* main = app.window("main")) main->web_view().eval(script);
    return;
  }
  app.bridge().emit(kDesktopMenuEvent, {{"id", id}});
}

}  // namespace velkora::shell
