#include "shell/startup.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "auth/auth_state.hpp"
#include "base/log.hpp"
#include "base/secret_memory.hpp"
#include "base/stack_thread.hpp"
#include "config/app_config.hpp"
#include "config/build_tree.hpp"
#include "os/process.hpp"
#include "platform/deep_link.hpp"
#include "shell/activation.hpp"
#include "shell/dispatch.hpp"
#include "shell/external_links.hpp"
#include "shell/menu.hpp"
#include "shell/services.hpp"

namespace velkora::shell {
namespace {

constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;

// Builds the context on its own thread with an 8 MiB stack; the caller waits at once. A failure ends the
// process before any window exists.
platform::AppContext build_context_on_own_thread(const ContextBuilder& build_context,
                                                 std::shared_ptr<const platform::EmbeddedAssets> assets) {
  std::optional<Result<platform::AppContext>> built;
  std::string failure;
  const Status started = base::run_on_thread_with_stack(kContextStackBytes, [&] {
    try {
      built.emplace(build_context(assets));
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown failure";
    }
  });
  if (!started) platform::fatal("unable to create thread with 8MiB stack");
  if (built && !built->ok()) failure = built->error();
  if (!built || !built->ok()) {
    std::fprintf(stderr, "the generated application context panicked during creation: %s\n", failure.c_str());
    std::fflush(stderr);
    std::_Exit(101);
  }
  return std::move(built->value());
}

}  // namespace

void show_main_window_on_load(platform::WebView& view, const platform::PageLoadEvent& event) {
  if (view.label() != "main" || event.kind != platform::PageLoadEventKind::Finished) return;
  view.window().show();
  view.window().set_focus();
}

Status setup_desktop_app(platform::Application& app) {
  VELKORA_ASSIGN_OR_RETURN(auto state, auth::initialize_in(app.app_local_data_dir()));
  app.state().manage(std::move(state));
  VELKORA_TRY(configure_menu(app));
  if (auto* links = app.service<platform::DeepLink>()) {
    // An installation's desktop entry declares the links, so only a program started from its build tree, with
    // no installation beside it, registers itself; otherwise its earlier registration goes, leaving one
    // handler. Best effort: a failure is only noted.
    const auto executable = os::executable_path();
    const bool from_build_tree =
        executable && executable.value() == std::filesystem::path(config::kBuildTreeExecutable);
    const Status registered = from_build_tree && !links->installation_entry() ? links->register_schemes()
                                                                              : links->unregister_schemes();
    if (!registered) base::debug_log("deep link: " + registered.error());
    links->on_open_url([&app](const std::vector<std::string>& urls) { handle_opened_urls(app, urls); });
  }
  return {};
}

void run_with(const ContextBuilder& build_context) {
  (void)os::executable_path();  // taken before anything can replace the installed files
  platform::ApplicationBuilder builder;
  register_services(builder);
  builder.invoke_handler(dispatch_command)
      .on_page_load(show_main_window_on_load)
      .open_outside_links(open_followed_link)
      .setup(setup_desktop_app);

  auto assets = std::make_shared<const platform::EmbeddedAssets>(platform::embedded_asset_table());
  platform::AppContext context = build_context_on_own_thread(build_context, std::move(assets));
  if (Status status = builder.run(std::move(context)); !status) {
    platform::fatal("error while running Velkora desktop: " + status.error());
  }
}

void run() {
  if (Status ready = base::init_sodium(); !ready)
    platform::fatal("error while running Velkora desktop: " + ready.error());
  run_with(config::build_app_context);
}

}  // namespace velkora::shell
