// The program's framework and configuration with a small test page in place of the web application; reports
// every page title on standard error so a test can follow the page from outside.
#include <cstdio>

#include "config/app_config.hpp"
#include "platform/gtk/window_native.hpp"
#include "shell/menu.hpp"
#include "shell/startup.hpp"

const velkora::platform::EmbeddedAssetTable& leave_page_assets();

int main() {
  auto context = velkora::config::build_app_context(
      std::make_shared<const velkora::platform::EmbeddedAssets>(leave_page_assets()));
  if (!context) return 1;
  velkora::platform::ApplicationBuilder builder;
  builder.on_page_load(velkora::shell::show_main_window_on_load)
      .setup([](velkora::platform::Application& app) {
        g_signal_connect(app.window("main")->native().view, "notify::title",
                         G_CALLBACK(+[](WebKitWebView* view, GParamSpec*, gpointer) {
                           std::fprintf(stderr, "title: %s\n", webkit_web_view_get_title(view));
                         }),
                         nullptr);
        return velkora::shell::configure_menu(app);
      });
  const auto status = builder.run(std::move(context.value()));
  return status ? 0 : 1;
}
