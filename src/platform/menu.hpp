#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace velkora::platform {

class Application;

enum class PredefinedItem {
  About,
  Quit,
  CloseWindow,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  SelectAll,
  Fullscreen,
  Separator
};

struct AboutMetadata {
  std::optional<std::string> short_version;
  std::optional<std::string> version;
};

struct MenuItem {
  enum class Kind { Text, Predefined, Submenu };
  Kind kind = Kind::Text;
  std::string id;     // text items
  std::string label;  // text items and submenus
  PredefinedItem predefined = PredefinedItem::Separator;
  AboutMetadata about;
  std::vector<MenuItem> children;  // submenus
};

MenuItem text_item(std::string id, std::string label);
MenuItem predefined_item(PredefinedItem item, AboutMetadata about = {});
MenuItem separator();
MenuItem submenu(std::string title, std::vector<MenuItem> items);

// Called on the main thread with the id of a chosen text item.
using MenuEventHandler = std::function<void(Application&, const std::string& id)>;

// Installs the menu bar in every window of the application: hidden above the page until F10 or Alt shows it,
// with the platform's key equivalents of the standard items always active.
Status set_application_menu(Application& app, const std::vector<MenuItem>& bar, MenuEventHandler handler);

}  // namespace velkora::platform
