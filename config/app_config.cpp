/*
 * Turns compiled-in constants into the context the desktop application starts from.
 * build_app_context gathers the window and plugin settings, the package details, the icon and the
 * access rules, then adds the caller's assets. Parsing the version and building the access rules
 * can fail; the first failure is returned and no partial context gets out.
 */
#include "config/app_config.hpp"

#include <string>

#include "config/default_icon.hpp"
#include "config/maker_settings.hpp"
#include "platform/acl/access_control.hpp"

// A release variant (packaging/CMakeLists.txt) compiles this file again with another version or update key.
#ifndef VELKORA_RELEASE_VERSION
#define VELKORA_RELEASE_VERSION kVersion
#endif
#ifndef VELKORA_UPDATE_PUBLIC_KEY
// The macros expand where they are used, inside velkora::config, so the defaults kVersion and
// maker::kUpdatePublicKey are looked up from there.
#define VELKORA_UPDATE_PUBLIC_KEY maker::kUpdatePublicKey
#endif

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
  w.decorations = w.create = w.drag_drop_enabled = true;
  w.fullscreen = w.maximized = w.always_on_top = w.always_on_bottom = w.visible_on_all_workspaces = false;
  w.skip_taskbar = w.javascript_disabled = false;
  // Created hidden and shown once its first page has loaded; the page is drawn over a translucent window.
  w.visible = false;
  w.transparent = true;
  w.title_bar_style = platform::TitleBarStyle::Overlay;
  w.traffic_light_position = platform::Position{12, 24};
  // Alpha 0 goes with `transparent`: an opaque colour here would cover the translucency behind the
  // page.
  w.background_color = platform::Rgba{0, 0, 0, 0};
  return w;
}

std::string update_endpoint() {
  return std::string("https://") + maker::kUpdateHost + "/desktop/updater.json";
}

platform::ApplicationConfig application_config() {
  platform::ApplicationConfig c;
  c.product_name = std::string(kProductName);
  c.version = std::string(VELKORA_RELEASE_VERSION);
  c.identifier = std::string(kIdentifier);
  c.windows = {main_window_settings()};
  c.plugins = nlohmann::json::object();
  // nlohmann::json reads a list of pairs that start with a string as an object and a single braced
  // value as an array, so "schemes" and "endpoints" each become an array of one string.
  c.plugins["deep-link"] = {{"desktop", {{"schemes", {std::string(kUrlScheme)}}}}};
  c.plugins["updater"] = {{"endpoints", {update_endpoint()}}, {"pubkey", VELKORA_UPDATE_PUBLIC_KEY}};
  return c;
}

Result<platform::PackageDetails> package_details() {
  // Fails when a build passes a version that is not semantic; "1.14.5+423" parses as 1.14.5 with
  // build metadata 423. application_config copies the same text unparsed.
  auto version = base::parse_semver(VELKORA_RELEASE_VERSION);
  if (!version) return version.failure();
  return platform::PackageDetails{std::string(kProductName), std::move(version.value()),
                                  "Velkora desktop app"};
}

Result<platform::AppContext> build_app_context(std::shared_ptr<const platform::EmbeddedAssets> assets) {
  platform::AppContext context;
  context.config = application_config();
  auto package = package_details();
  if (!package) return package.failure();
  context.package = std::move(package.value());
  context.default_window_icon = default_window_icon();
  auto access_control = platform::builtin_access_control();
  if (!access_control) return access_control.failure();
  context.access_control = std::make_shared<const platform::AccessControl>(std::move(access_control.value()));
  context.assets = std::move(assets);
  return context;
}

}  // namespace velkora::config
