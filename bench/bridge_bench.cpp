// The bridge round trip in the real framework (bridge, access check, dispatch) without an automation session,
// which would slow every message: a packed page times 10,000 calls and writes the figures into its title.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "config/app_config.hpp"
#include "platform/application.hpp"

// Runs the application with a page that times its own bridge calls and waits for the result to
// appear in the window title. A timer added during setup polls that title, copies it into a string
// owned by main and quits the application. Once run returns, main parses two numbers from the
// string and prints them.
const velkora::platform::EmbeddedAssetTable& bridge_bench_assets();

int main() {
  auto assets = std::make_shared<const velkora::platform::EmbeddedAssets>(bridge_bench_assets());
  auto context = velkora::config::build_app_context(assets);
  if (!context) {
    std::fprintf(stderr, "bridge_bench: %s\n", context.error().c_str());
    return 1;
  }
  std::string figures;
  velkora::platform::ApplicationBuilder builder;
  builder.setup([&figures](velkora::platform::Application& app) -> velkora::Status {
    g_timeout_add(
        100,
        [](gpointer data) -> gboolean {
          auto* self = static_cast<std::pair<velkora::platform::Application*, std::string*>*>(data);
          const char* title = webkit_web_view_get_title(self->first->window("main")->web_view().native());
          // The title can be null or still something else early on, so the timer keeps running
          // until the text starts with "done ".
          if (title == nullptr || std::string(title).rfind("done ", 0) != 0) return G_SOURCE_CONTINUE;
          *self->second = title;
          self->first->quit();
          return G_SOURCE_REMOVE;
        },
        new std::pair<velkora::platform::Application*, std::string*>(&app, &figures));
    return {};
  });
  if (const auto status = builder.run(std::move(context.value())); !status) {
    std::fprintf(stderr, "bridge_bench: %s\n", status.error().c_str());
    return 1;
  }
  double median = 0, p99 = 0;
  // A title of "done 0.21 0.48" fills both values. If the application ended before the figures
  // came, the string is empty and this check fails.
  if (std::sscanf(figures.c_str(), "done %lf %lf", &median, &p99) != 2) {
    std::fprintf(stderr, "bridge_bench: no figures\n");
    return 1;
  }
  std::printf(
      "bridge round trip over 10000 calls (per call, in batches of 50): median %.3f ms, p99 %.3f ms "
      "(goal: median < 0.5 ms)\n",
      median, p99);
  return 0;
}
