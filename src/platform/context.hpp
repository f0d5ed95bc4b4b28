#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/semver.hpp"

namespace velkora::platform {

class EmbeddedAssets;

struct Rgba {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct Position {
  double x = 0, y = 0;
};

enum class TitleBarStyle { Visible, Transparent, Overlay };

// The settings of one window that this platform can honour; unset optional values leave the choice to the
// system.
struct WindowSettings {
  std::string label;
  std::string url;
  std::string title;
  double width = 800, height = 600;
  std::optional<double> min_width, min_height, max_width, max_height, x, y;
  bool center = false;

  bool resizable = true, maximizable = true, minimizable = true, closable = true, focus = true,
       focusable = true, decorations = true, create = true, drag_drop_enabled = true;
  bool fullscreen = false, maximized = false, always_on_top = false, always_on_bottom = false,
       visible_on_all_workspaces = false, skip_taskbar = false, javascript_disabled = false;
  bool visible = true;
  bool transparent = false;

  TitleBarStyle title_bar_style = TitleBarStyle::Visible;
  std::optional<Position> traffic_light_position;
  std::optional<Rgba> background_color;  // of the web view
};

struct ApplicationConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowSettings> windows;
  nlohmann::json plugins = nlohmann::json::object();  // service name -> its settings
};

struct PackageDetails {
  std::string name;
  base::SemVer version;
  std::string description;
};

struct Icon {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

class AccessControl;

// Everything the framework needs to run the application, built once at start-up and read-only afterwards.
struct AppContext {
  ApplicationConfig config;
  PackageDetails package;
  Icon default_window_icon;
  std::shared_ptr<const AccessControl> access_control;
  std::shared_ptr<const EmbeddedAssets> assets;
};

}  // namespace velkora::platform
