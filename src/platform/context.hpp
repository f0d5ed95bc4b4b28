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

struct WindowEffects {
  std::vector<std::string> effects;  // in order, e.g. "hudWindow", "blur"
  std::string state;                 // "active": shown whether or not the window has the focus
  std::optional<double> radius;
  std::optional<Rgba> color;
};

// The settings of one window; unset optional values leave the choice to the system.
struct WindowSettings {
  std::string label;
  std::string url;
  std::string title;
  double width = 800, height = 600;
  std::optional<double> min_width, min_height, max_width, max_height, x, y;
  bool center = false;

  bool resizable = true, maximizable = true, minimizable = true, closable = true, focus = true,
       focusable = true, decorations = true, shadow = true, create = true, drag_drop_enabled = true,
       allow_link_preview = true, general_autofill_enabled = true;
  bool fullscreen = false, maximized = false, always_on_top = false, always_on_bottom = false,
       visible_on_all_workspaces = false, content_protected = false, skip_taskbar = false,
       accept_first_mouse = false, incognito = false, zoom_hotkeys_enabled = false,
       browser_extensions_enabled = false, use_https_scheme = false, javascript_disabled = false,
       disable_input_accessory_view = false;
  bool visible = true;
  bool transparent = false;

  TitleBarStyle title_bar_style = TitleBarStyle::Visible;
  bool hidden_title = false;
  std::optional<Position> traffic_light_position;
  std::optional<WindowEffects> window_effects;
  std::optional<Rgba> background_color;
};

struct DevServer {
  std::string url;
};

struct BuildSettings {
  std::string frontend_dist;
  DevServer dev_url;
};

struct BundleSettings {
  std::vector<std::string> icons;
};

struct SecuritySettings {
  std::optional<std::string> csp;
  std::optional<std::string> dev_csp;
  bool freeze_prototype = false;
  bool asset_protocol_enabled = false;
};

struct ApplicationConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  BuildSettings build;
  BundleSettings bundle;
  std::vector<WindowSettings> windows;
  bool macos_private_api = false;
  bool with_global_script_api = false;
  bool enable_gtk_app_id = false;
  SecuritySettings security;
  nlohmann::json plugins = nlohmann::json::object();  // service name -> its settings
};

struct PackageDetails {
  std::string name;
  base::SemVer version;
  std::string authors;
  std::string description;
  std::string package_name;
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
