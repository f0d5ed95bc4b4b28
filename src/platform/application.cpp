/*
 * Runs the program from start to exit around one GTK main loop. ApplicationBuilder collects the
 * services, handlers and hooks, and its run moves them into an Application and calls start. That
 * sets up GTK and the web context, registers commands and initializes services, and only then
 * enters the loop, whose first idle turn makes the windows and runs the setup step. When the loop
 * ends, the services are shut down and start returns. exit is the shorter way out: it shuts the
 * services down and ends the process without returning to the loop.
 */
#include "platform/application.hpp"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "os/data_dir.hpp"
#include "platform/core_commands.hpp"
#include "platform/gtk/asset_scheme.hpp"
#include "platform/gtk/bridge_attach.hpp"
#include "platform/gtk/callback.hpp"
#include "platform/gtk/window_native.hpp"

namespace velkora::platform {

// Owns one reference to the web context. Copying is disabled because a second owner would release
// the same reference again.
struct Application::Native {
  explicit Native(WebKitWebContext* context) : web_context(context) {}
  ~Native() { g_object_unref(web_context); }
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  WebKitWebContext* web_context;
};
namespace {

bool automation_requested() {
  const char* value = std::getenv("VELKORA_AUTOMATION");
  // Only the exact value "1" turns automation on; "true" or an empty value does not.
  return value != nullptr && std::string_view(value) == "1";
}

std::filesystem::path cache_dir(std::string_view identifier) {
  // A relative value is ignored and the next choice tried. With "/tmp/c" and the identifier "demo"
  // the result is "/tmp/c/demo"; an empty path means that no usable folder is known.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/') {
    return std::filesystem::path(xdg) / identifier;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return std::filesystem::path(home) / ".cache" / identifier;
  }
  return {};
}

// Local storage, cookies and caches of the web view live in the application's own folders, so the
// app://localhost origin keeps its data across runs.
WebKitWebsiteDataManager* make_website_data_manager(const Application& app) {
  const auto data_dir = app.app_local_data_dir();
  const auto cache = cache_dir(app.context().config.identifier);
  // If either folder is unknown, nothing is kept on disk at all, rather than only half of the
  // data.
  if (!data_dir.ok() || cache.empty()) return webkit_website_data_manager_new_ephemeral();
  // Named strings, because the c_str() pointers below must stay valid through the call.
  const std::string data = (data_dir.value() / "webview").string();
  const std::string cache_text = (cache / "webview").string();
  return webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory",
                                         cache_text.c_str(), nullptr);
}

// The web process reads JavaScriptCore's options from its environment, which it inherits from this process.
// Its optimising compiler (DFG, and FTL above it) keeps a second, compiled copy of a page's hottest functions
// and the profiles it compiles them from: a tenth of the web process's peak with the reader open, with
// documents shown no slower without it (compiling on the page's own cores competes with the page). A value
// the person running the program sets is kept.
void configure_web_process_engine() { setenv("JSC_useDFGJIT", "0", 0); }

}  // namespace

[[noreturn]] void fatal(std::string_view message) {
  // The length is passed explicitly because a string_view need not end in a NUL.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  // Skips destructors and exit handlers, so services are not shut down on this path.
  std::_Exit(1);
}

Application::Application(AppContext context) : context_(std::move(context)) {}

// The windows go first, while the bridge that their page-load callbacks use still exists.
Application::~Application() { windows_.clear(); }

// The application keeps ownership; the pointer is null for an unknown label and otherwise valid
// only as long as the window is.
Window* Application::window(std::string_view label) {
  const auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

std::vector<Window*> Application::windows() {
  std::vector<Window*> all;
  for (auto& [label, window] : windows_) all.push_back(window.get());
  return all;
}

Result<std::filesystem::path> Application::app_local_data_dir() const {
  return os::app_local_data_dir(context_.config.identifier);
}

void Application::quit() {
  // Each window asks its page before it closes (unsaved work); the loop ends with the last window.
  if (windows_.empty()) {
    // With no window there is nothing whose closing would end the loop, so it is ended directly.
    gtk_main_quit();
    return;
  }
  for (auto& [label, window] : windows_) window->close();
}

void Application::exit(int status) {
  shutdown_services();
  // _Exit does not flush the C streams, so buffered output would be lost without this.
  std::fflush(nullptr);
  std::_Exit(status);
}

void Application::shutdown_services() {
  // Reverse order of registration, so a service can still rely on those initialized before it.
  // Clearing the list afterwards makes a second call do nothing.
  for (auto it = services_.rbegin(); it != services_.rend(); ++it) (*it)->shutdown(*this);
  services_.clear();
}

// Blocks until the main loop ends. `hook` and `setup` are used by reference from inside the loop,
// so they must live until it returns.
Status Application::start(const PageLoadHook& hook, const SetupStep& setup) {
  page_load_hook_ = hook;
  // Must come before any web process starts, since a process receives its environment when it is
  // created.
  configure_web_process_engine();
  // Unlike gtk_init, this returns false when no display can be opened, so the caller gets an error
  // instead of the process ending inside GTK.
  if (!gtk_init_check(nullptr, nullptr)) return make_error("failed to initialize GTK: cannot open display");

  WebKitWebsiteDataManager* data_manager = make_website_data_manager(*this);
  native_ = std::make_unique<Native>(webkit_web_context_new_with_website_data_manager(data_manager));
  WebKitWebContext* web_context = native_->web_context;
  // The web context holds its own reference to the data manager, so this one can go.
  g_object_unref(data_manager);
  if (context_.assets) register_asset_scheme(web_context, context_.assets);

  const bool automation = automation_requested();
  if (automation) {
    webkit_web_context_set_automation_allowed(web_context, TRUE);
    // These callbacks cannot capture anything, as GLib calls them as plain C functions; the
    // application travels in the data pointer instead.
    g_signal_connect(web_context, "automation-started",
                     as_callback([](WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
                       auto* self = static_cast<Application*>(data);
                       WebKitApplicationInfo* info = webkit_application_info_new();
                       webkit_application_info_set_name(info, "velkora");
                       const base::SemVer& version = self->context_.package.version;
                       webkit_application_info_set_version(info, static_cast<guint64>(version.major),
                                                           static_cast<guint64>(version.minor),
                                                           static_cast<guint64>(version.patch));
                       webkit_automation_session_set_application_info(session, info);
                       webkit_application_info_unref(info);
                       g_signal_connect(
                           session, "create-web-view",
                           as_callback([](WebKitAutomationSession*, gpointer app) -> WebKitWebView* {
                             auto* owner = static_cast<Application*>(app);
                             // A driver may ask before the loop's first turn has made the windows.
                             owner->create_windows(owner->page_load_hook_);
                             // The driver is given an existing window's view rather than a new
                             // one, or null when the settings create no window.
                             Window* main =
                                 owner->windows_.empty() ? nullptr : owner->windows_.begin()->second.get();
                             return main == nullptr ? nullptr : main->native().view;
                           }),
                           self);
                     }),
                     this);
  }

  // Commands and services are in place before the loop runs, so a page's first call finds them
  // ready.
  register_core_commands(*this);
  for (auto& service : services_) {
    if (Status status = service->initialize(*this); !status) {
      return make_error("plugin " + std::string(service->name()) +
                        " failed to initialize: " + status.error());
    }
  }

  // Lives in this stack frame, which lasts as long as gtk_main below runs. The idle callback reads
  // it once and then removes itself.
  struct Ready {
    Application* app;
    const PageLoadHook* hook;
    const SetupStep* setup;
  };
  Ready ready{this, &hook, &setup};
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* r = static_cast<Ready*>(data);
        r->app->create_windows(*r->hook);
        if (*r->setup) {
          // An error cannot be returned through the main loop to the caller of start, so a failed
          // setup ends the process here.
          if (Status status = (*r->setup)(*r->app); !status) fatal("Failed to setup app: " + status.error());
        }
        return G_SOURCE_REMOVE;
      },
      &ready);
  // The system's quit request ends the loop like Quit does, so services clean up (the single-instance
  // socket).
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    // GLib runs this callback from the main loop, not inside the signal handler itself, so calling
    // GTK is allowed. Keeping the source installed means that a repeated signal is handled the
    // same way.
    g_unix_signal_add(
        signal_number,
        [](gpointer) -> gboolean {
          gtk_main_quit();
          return G_SOURCE_CONTINUE;
        },
        nullptr);
  }
  gtk_main();
  shutdown_services();
  return {};
}

void Application::create_windows(const PageLoadHook& hook) {
  // Both the idle callback and an automation driver may get here first; whichever comes second
  // finds the work done. The flag is set before the loop, so a nested call also returns at once.
  if (windows_created_) return;
  windows_created_ = true;
  for (const WindowSettings& settings : context_.config.windows) {
    if (!settings.create) continue;
    WebKitUserContentManager* content_manager = webkit_user_content_manager_new();
    // The bridge is attached before the window is made from this content manager, so it is in
    // place for the first page.
    attach_bridge(bridge_, *this, content_manager, settings.label);
    const WebViewEnvironment environment{native_->web_context, content_manager, automation_requested(),
                                         open_outside_};
    // The callback copies `hook`, since it is kept beyond this call. On a commit the bridge learns
    // of the new page before the hook runs.
    auto window = Window::create(settings, environment, context_.default_window_icon,
                                 [this, hook](WebView& view, const PageLoadEvent& event) {
                                   if (event.kind == PageLoadEventKind::Committed) bridge_.page_started(view);
                                   if (hook) hook(view, event);
                                 });
    g_object_unref(content_manager);
    // The process ends with its last window.
    g_signal_connect(window->native().window, "destroy", as_callback([](GtkWidget*, gpointer) {
                       // A window can also be destroyed after the loop has ended, when there is no
                       // loop left for gtk_main_quit to end.
                       if (gtk_main_level() > 0) gtk_main_quit();
                     }),
                     nullptr);
    // Moved last, because the signal connection above still needs `window`.
    windows_.emplace(settings.label, std::move(window));
  }
}

// The order of these calls is the order in which the services are initialized.
ApplicationBuilder& ApplicationBuilder::plugin(std::unique_ptr<Service> service) {
  services_.push_back(std::move(service));
  return *this;
}

ApplicationBuilder& ApplicationBuilder::invoke_handler(CommandHandler handler) {
  invoke_handler_ = std::move(handler);
  return *this;
}

ApplicationBuilder& ApplicationBuilder::on_page_load(PageLoadHook hook) {
  page_load_hook_ = std::move(hook);
  return *this;
}

ApplicationBuilder& ApplicationBuilder::open_outside_links(OutsideLinkOpener opener) {
  open_outside_ = std::move(opener);
  return *this;
}

ApplicationBuilder& ApplicationBuilder::setup(SetupStep step) {
  setup_ = std::move(step);
  return *this;
}

// Moves the services and handlers out of the builder, so a builder serves for one run. The
// page-load hook and setup step stay in it and are passed by reference, so it must outlive the
// call.
Status ApplicationBuilder::run(AppContext context) {
  Application app(std::move(context));
  app.services_ = std::move(services_);
  app.bridge_.set_application_handler(std::move(invoke_handler_));
  app.open_outside_ = std::move(open_outside_);
  return app.start(page_load_hook_, setup_);
}

}  // namespace velkora::platform
