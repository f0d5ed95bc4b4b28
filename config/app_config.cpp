#include "config/app_config.hpp"

#include <string>

#include "config/default_icon.hpp"
#include "config/maker_settings.hpp"
#include "platform/acl/access_control.hpp"

namespace velkora::config {

platform::WindowSettings main_window_settings() {
  platform::WindowSettings w;
  w.label = "main";
  w.url = "index.html";
  w.title = "Velkora";
  w.width = 1280;
  w.height = 860;
  w.min_width = 640;
  w.min_height = 640;
  w.center = false;
  w.resizable = w.maximizable = w.minimizable = w.closable = w.focus = w.focusable = true;
  w.decorations = w.shadow = w.create = w.drag_drop_enabled = w.allow_link_preview = true;
  w.general_autofill_enabled = true;
  w.fullscreen = w.maximized = w.always_on_top = w.always_on_bottom = w.visible_on_all_workspaces = false;
  w.content_protected = w.skip_taskbar = w.accept_first_mouse = w.incognito = w.zoom_hotkeys_enabled = false;
  w.browser_extensions_enabled = w.use_https_scheme = w.javascript_disabled = false;
  w.disable_input_accessory_view = false;
  // Created hidden and shown once its first page has loaded; the page is drawn over a translucent window.
  w.visible = false;
  w.transparent = true;
  w.title_bar_style = platform::TitleBarStyle::Overlay;
  w.hidden_title = true;
  w.traffic_light_position = platform::Position{12, 24};
  w.window_effects = platform::WindowEffects{{"hudWindow", "blur"}, "active", std::nullopt, std::nullopt};
  w.background_color = platform::Rgba{0, 0, 0, 0};
  return w;
}

std::string update_endpoint() {
  return std::string("https://") + maker::kUpdateHost + "/desktop/updater.json";
}

platform::ApplicationConfig application_config() {
  platform::ApplicationConfig c;
  c.product_name = std::string(kProductName);
  c.version = std::string(kVersion);
  c.identifier = std::string(kIdentifier);
  c.build.frontend_dist = "../.next-desktop";
  c.build.dev_url.url = "http://localhost:3120/";
  c.bundle.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                    "icons/icon.ico"};
  c.windows = {main_window_settings()};
  c.macos_private_api = true;
  c.with_global_script_api = false;
  c.enable_gtk_app_id = false;
  c.security = {};
  c.plugins = nlohmann::json::object();
  c.plugins["deep-link"] = {{"desktop", {{"schemes", {std::string(kUrlScheme)}}}}};
  c.plugins["updater"] = {{"endpoints", {update_endpoint()}}, {"pubkey", maker::kUpdatePublicKey}};
  return c;
}

Result<platform::PackageDetails> package_details() {
  auto version = base::parse_semver(kVersion);
  if (!version) return make_error(version.error());
  return platform::PackageDetails{std::string(kProductName), std::move(version.value()), maker::kCompanyName,
                                  "Velkora desktop app", "velkora"};
}

Result<platform::AppContext> build_app_context(std::shared_ptr<const platform::EmbeddedAssets> assets) {
  platform::AppContext context;
  context.config = application_config();
  auto package = package_details();
  if (!package) return make_error(package.error());
  context.package = std::move(package.value());
  context.default_window_icon = default_window_icon();
  auto access_control = platform::builtin_access_control();
  if (!access_control) return make_error(access_control.error());
  context.access_control = std::make_shared<const platform::AccessControl>(std::move(access_control.value()));
  context.assets = std::move(assets);
  return context;
}

}  // namespace velkora::config
