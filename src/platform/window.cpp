#include "platform/window.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/log.hpp"
#include "platform/gtk/asset_scheme.hpp"
#include "platform/gtk/callback.hpp"
#include "platform/gtk/input_order.hpp"
#include "platform/gtk/window_native.hpp"
#include "platform/navigation_policy.hpp"

namespace velkora::platform {
namespace {

// The overlay title bar's buttons are 12 px circles whose centres sit at the configured position.
constexpr int kWindowButtonSize = 12;
constexpr int kWindowButtonGap = 8;

constexpr const char* kWindowCss = R"css(
window.velkora-window, window.velkora-window.background { background-color: transparent; }
.velkora-window-button {
  min-width: 12px; min-height: 12px; padding: 0; margin: 0; border-radius: 6px; border: none;
  box-shadow: inset 0 0 0 1px rgba(0, 0, 0, 0.18); background-image: none;
}
.velkora-window-button.close { background-color: #ec6a5e; }
.velkora-window-button.minimize { background-color: #f4bf4f; }
.velkora-window-button.maximize { background-color: #61c554; }
)css";

void install_css_once() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, kWindowCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

bool prefers_dark_theme() {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return false;
  gboolean dark = FALSE;
  gchar* theme = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, "gtk-theme-name", &theme, nullptr);
  const bool named_dark = theme != nullptr && std::string(theme).find("dark") != std::string::npos;
  g_free(theme);
  return dark || named_dark;
}

// No compositor here blurs what lies behind a window, so the translucent background gets a tinted fallback:
// nearly opaque while composited, opaque otherwise (X would show the premultiplied colour over black).
gboolean paint_window_background(GtkWidget* widget, cairo_t* cr, gpointer) {
  const bool composited = gdk_screen_is_composited(gtk_widget_get_screen(widget));
  const double alpha = composited ? 0.92 : 1.0;
  if (prefers_dark_theme()) {
    cairo_set_source_rgba(cr, 0.11, 0.12, 0.13, alpha);
  } else {
    cairo_set_source_rgba(cr, 0.98, 0.97, 0.96, alpha);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  return FALSE;
}

// What a page registers to finish before its window closes; it answers within a few seconds.
constexpr const char* kBeforeCloseScript =
    "const finish = window.__velkoraBeforeClose; if (typeof finish === 'function') await finish();";

// Pages get no alert, confirm or prompt boxes (confirm answers false); leaving a page with unsaved changes
// asks the user in a native dialog.
gboolean answer_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
      webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
    }
    return TRUE;
  }
  auto* window = static_cast<Window*>(data);
  GtkWidget* ask = gtk_message_dialog_new(window->native().window, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                          GTK_BUTTONS_NONE, "Leave this page?");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(ask), "Changes you made may not be saved.");
  gtk_dialog_add_buttons(GTK_DIALOG(ask), "_Stay", GTK_RESPONSE_CANCEL, "_Leave", GTK_RESPONSE_ACCEPT,
                         nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(ask), GTK_RESPONSE_CANCEL);
  const bool leave = gtk_dialog_run(GTK_DIALOG(ask)) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(ask);
  if (!leave) window->page_kept_open();
  webkit_script_dialog_confirm_set_confirmed(dialog, leave);
  return TRUE;
}

// Whether a GPU renders pages here: an EGL device with a DRM node that is not Mesa's software renderer.
// Listing the devices loads no driver, so asking costs nothing at start-up.
bool has_rendering_gpu() {
  const char* forced_software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced_software != nullptr && std::string_view(forced_software) != "0") return false;
  const char* client_extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (client_extensions == nullptr ||
      std::string_view(client_extensions).find("EGL_EXT_device_enumeration") == std::string_view::npos) {
    return false;
  }
  auto query_devices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  auto device_string =
      reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(eglGetProcAddress("eglQueryDeviceStringEXT"));
  if (query_devices == nullptr || device_string == nullptr) return false;
  EGLDeviceEXT devices[16];
  EGLint count = 0;
  if (query_devices(16, devices, &count) != EGL_TRUE) return false;
  for (EGLint i = 0; i < count; ++i) {
    const char* extensions = device_string(devices[i], EGL_EXTENSIONS);
    const std::string_view names = extensions == nullptr ? std::string_view() : std::string_view(extensions);
    if (names.find("EGL_EXT_device_drm") != std::string_view::npos &&
        names.find("EGL_MESA_device_software") == std::string_view::npos) {
      return true;
    }
  }
  return false;
}

void set_size_limits(GtkWindow* window, const WindowSettings& settings) {
  if (!settings.min_width && !settings.min_height && !settings.max_width && !settings.max_height) return;
  GdkGeometry geometry{};
  int hints = 0;
  if (settings.min_width || settings.min_height) {
    geometry.min_width = static_cast<gint>(settings.min_width.value_or(0));
    geometry.min_height = static_cast<gint>(settings.min_height.value_or(0));
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (settings.max_width || settings.max_height) {
    geometry.max_width = static_cast<gint>(settings.max_width.value_or(G_MAXINT16));
    geometry.max_height = static_cast<gint>(settings.max_height.value_or(G_MAXINT16));
    hints |= GDK_HINT_MAX_SIZE;
  }
  gtk_window_set_geometry_hints(window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
}

void set_icon(GtkWindow* window, const Icon& icon) {
  if (icon.width == 0) return;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                               static_cast<int>(icon.width), static_cast<int>(icon.height),
                                               static_cast<int>(icon.width * 4), nullptr, nullptr);
  GdkPixbuf* copy = gdk_pixbuf_copy(pixbuf);  // the icon outlives nothing we own
  gtk_window_set_icon(window, copy);
  g_object_unref(copy);
  g_object_unref(pixbuf);
}

// The toplevel with the window's size, limits, placement, states and icon; undecorated under an overlay title
// bar, where the page draws the whole window.
GtkWindow* build_toplevel(const WindowSettings& settings, const Icon& icon) {
  install_css_once();
  GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  g_object_ref_sink(window);
  gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(window)), "velkora-window");
  gtk_window_set_title(window, settings.title.c_str());
  gtk_window_set_default_size(window, static_cast<gint>(settings.width), static_cast<gint>(settings.height));
  gtk_window_set_resizable(window, settings.resizable);
  set_size_limits(window, settings);
  if (settings.x && settings.y) {
    gtk_window_move(window, static_cast<gint>(*settings.x), static_cast<gint>(*settings.y));
  } else if (settings.center) {
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  }
  gtk_window_set_keep_above(window, settings.always_on_top);
  gtk_window_set_keep_below(window, settings.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window, settings.skip_taskbar);
  gtk_window_set_accept_focus(window, settings.focusable);
  gtk_window_set_focus_on_map(window, settings.focus);
  gtk_window_set_deletable(window, settings.closable);
  if (settings.visible_on_all_workspaces) gtk_window_stick(window);
  if (settings.maximized) gtk_window_maximize(window);
  if (settings.fullscreen) gtk_window_fullscreen(window);
  set_icon(window, icon);
  gtk_window_set_decorated(window,
                           settings.decorations && settings.title_bar_style != TitleBarStyle::Overlay);
  if (settings.transparent) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen); visual != nullptr) {
      gtk_widget_set_visual(GTK_WIDGET(window), visual);
    }
    gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(paint_window_background), nullptr);
  }
  return window;
}

// The view with the window's scripts, background and page settings.
WebKitWebView* build_web_view(const WindowSettings& settings, const WebViewEnvironment& environment) {
  if (settings.transparent) {
    // No compositor blurs behind our window, so pages draw their glass as a readable surface.
    WebKitUserScript* backdrop = webkit_user_script_new(
        "document.documentElement && document.documentElement.setAttribute('data-window-backdrop', 'solid');",
        WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(environment.content_manager, backdrop);
    webkit_user_script_unref(backdrop);
  }
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", environment.context,
                                            "user-content-manager", environment.content_manager,
                                            "is-controlled-by-automation",
                                            environment.controlled_by_automation, nullptr));
  mark_application_view(view);
  keep_pointer_behind_keys(view, environment.content_manager);
  if (settings.background_color) {
    const Rgba& c = *settings.background_color;
    const GdkRGBA background{c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0};
    webkit_web_view_set_background_color(view, &background);
  }
  if (!settings.drag_drop_enabled) gtk_drag_dest_unset(GTK_WIDGET(view));
  WebKitSettings* web_settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript(web_settings, !settings.javascript_disabled);
  webkit_settings_set_enable_developer_extras(web_settings, FALSE);
  // Composited layers on a software GL renderer cost whole cores for as long as anything animates, even a
  // loading indicator; without a GPU, pages are drawn without them and only what changed is repainted.
  static const bool gpu = has_rendering_gpu();
  if (!gpu) {
    webkit_settings_set_hardware_acceleration_policy(web_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  // Page console messages join the program's diagnostics when they are asked for.
  webkit_settings_set_enable_write_console_messages_to_stdout(web_settings, base::debug_enabled());
  return view;
}

gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                       gpointer data) {
  Window::Native& self = static_cast<Window*>(data)->native();
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // Only here is the main frame known: an outside page the application sent it to goes to a window of its
    // own.
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    const std::string url = uri == nullptr ? std::string() : std::string(uri);
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) {
      if (app_window_may_frame(url)) return FALSE;
      webkit_policy_decision_ignore(decision);
      base::debug_log("frame refused " + url);
      return TRUE;
    }
    if (app_window_may_show(url)) return FALSE;
    webkit_policy_decision_ignore(decision);
    base::debug_log("main frame refused " + url + ": opened in a provider window");
    self.open_provider_window(url);
    return TRUE;
  }
  const NavigationRequest request = navigation_request(WEBKIT_NAVIGATION_POLICY_DECISION(decision), type);
  const NavigationVerdict verdict = app_window_navigation(request);
  if (verdict == NavigationVerdict::Load) return FALSE;
  webkit_policy_decision_ignore(decision);
  if (verdict == NavigationVerdict::OpenOutside && self.open_outside) {
    base::debug_log("navigation refused " + request.url + ": opened outside");
    self.open_outside(request.url);
  } else {
    base::debug_log("navigation refused " + request.url);
  }
  return TRUE;
}

// Page loads to the window's callback, the press a drag may start from, script dialogs, the navigation policy
// and the page's part in closing the window.
void connect_view_signals(Window& window) {
  Window::Native& native = window.native();
  g_signal_connect(
      native.view, "load-changed", as_callback([](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<Window*>(data);
        if (!self->native().on_page_load) return;
        if (event == WEBKIT_LOAD_FINISHED) base::debug_log("page load finished: " + self->web_view().url());
        PageLoadEventKind kind = PageLoadEventKind::Started;
        if (event == WEBKIT_LOAD_COMMITTED) kind = PageLoadEventKind::Committed;
        if (event == WEBKIT_LOAD_FINISHED) kind = PageLoadEventKind::Finished;
        if (event == WEBKIT_LOAD_REDIRECTED) return;
        self->native().on_page_load(self->web_view(), PageLoadEvent{kind, self->web_view().url()});
      }),
      &window);
  // Remember the press that may start a window drag from a drag region of the page.
  g_signal_connect(
      native.view, "button-press-event", as_callback([](GtkWidget*, GdkEventButton* event, gpointer data) {
        static_cast<Window*>(data)->native().last_press = {event->button, static_cast<gint>(event->x_root),
                                                           static_cast<gint>(event->y_root), event->time};
        return FALSE;
      }),
      &window);
  g_signal_connect(native.view, "script-dialog", G_CALLBACK(answer_script_dialog), &window);
  g_signal_connect(native.view, "decide-policy", G_CALLBACK(decide_policy), &window);
  // Closing the window (its button, Close Window, Quit, the window manager) first lets the page finish its
  // saves, then runs the page's before-unload handlers, as leaving a page does: an edit whose save could not
  // finish asks "Leave this page?" instead of being dropped. The view answers with "close" once the page
  // agrees (at once when the page has no handler or no process), also when the page itself or an automation
  // session asks to close. A page that has not answered within a few seconds does not keep a second request
  // waiting.
  g_signal_connect(native.window, "delete-event",
                   as_callback([](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                     return static_cast<Window*>(data)->page_allows_close() ? FALSE : TRUE;
                   }),
                   &window);
  g_signal_connect(native.view, "close", as_callback([](WebKitWebView*, gpointer data) {
                     auto* self = static_cast<Window*>(data);
                     self->native().page_agreed_to_close = true;
                     self->close();
                   }),
                   &window);
}

// The close, minimize and zoom circles of the overlay title bar, their centres at the configured position.
GtkWidget* build_window_buttons(Window& window) {
  const WindowSettings& settings = window.settings();
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, kWindowButtonGap);
  gtk_widget_set_halign(box, GTK_ALIGN_START);
  gtk_widget_set_valign(box, GTK_ALIGN_START);
  const Position position = settings.traffic_light_position.value_or(Position{12, 24});
  gtk_widget_set_margin_start(box, static_cast<gint>(position.x));
  gtk_widget_set_margin_top(box, static_cast<gint>(position.y) - kWindowButtonSize / 2);

  struct ButtonSpec {
    const char* css_class;
    const char* tooltip;
    bool enabled;
    void (*action)(Window&);
  };
  const ButtonSpec buttons[] = {
      {"close", "Close", settings.closable, [](Window& w) { w.close(); }},
      {"minimize", "Minimize", settings.minimizable, [](Window& w) { w.minimize(); }},
      {"maximize", "Zoom", settings.maximizable && settings.resizable,
       [](Window& w) { w.toggle_maximize(); }},
  };
  for (const ButtonSpec& spec : buttons) {
    GtkWidget* button = gtk_button_new();
    gtk_widget_set_size_request(button, kWindowButtonSize, kWindowButtonSize);
    gtk_widget_set_tooltip_text(button, spec.tooltip);
    gtk_widget_set_can_focus(button, FALSE);
    gtk_widget_set_sensitive(button, spec.enabled);
    GtkStyleContext* style = gtk_widget_get_style_context(button);
    gtk_style_context_add_class(style, "velkora-window-button");
    gtk_style_context_add_class(style, spec.css_class);
    g_object_set_data(G_OBJECT(button), "velkora-action", reinterpret_cast<gpointer>(spec.action));
    g_signal_connect(button, "clicked", as_callback([](GtkButton* clicked, gpointer data) {
                       auto action = reinterpret_cast<void (*)(Window&)>(
                           g_object_get_data(G_OBJECT(clicked), "velkora-action"));
                       action(*static_cast<Window*>(data));
                     }),
                     &window);
    gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  }
  return box;
}

}  // namespace

const std::string& WebView::label() const { return window_.label(); }

std::string WebView::url() const {
  const char* uri = webkit_web_view_get_uri(window_.native().view);
  return uri == nullptr ? std::string() : std::string(uri);
}

void WebView::eval(std::string_view script) const {
  webkit_web_view_evaluate_javascript(window_.native().view, script.data(),
                                      static_cast<gssize>(script.size()), nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

void WebView::load(std::string_view url) const {
  webkit_web_view_load_uri(window_.native().view, std::string(url).c_str());
}

Window::Window(WindowSettings settings)
    : settings_(std::move(settings)), native_(std::make_unique<Native>(*this)) {}

// The toolkit's window goes first: its last signals may still reach this window's view.
Window::~Window() { native_.reset(); }

Window::Native::~Native() {
  // Before its parent goes, which would take the provider's window and view with it.
  provider.reset();
  g_cancellable_cancel(close_cancellable);
  g_object_unref(close_cancellable);
  if (window != nullptr) {
    g_signal_handlers_disconnect_by_data(window, &owner);
    gtk_widget_destroy(GTK_WIDGET(window));
  }
}

std::unique_ptr<Window> Window::create(const WindowSettings& settings, const WebViewEnvironment& environment,
                                       const Icon& icon, PageLoadCallback on_page_load) {
  std::unique_ptr<Window> window(new Window(settings));
  Native& native = *window->native_;
  native.on_page_load = std::move(on_page_load);
  native.web_context = environment.context;
  native.controlled_by_automation = environment.controlled_by_automation;
  native.open_outside = environment.open_outside;
  native.window = build_toplevel(settings, icon);
  native.view = build_web_view(settings, environment);
  connect_view_signals(*window);

  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(native.view));
  if (settings.title_bar_style == TitleBarStyle::Overlay) {
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), build_window_buttons(*window));
  }
  native.content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_end(GTK_BOX(native.content), overlay, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(native.window), native.content);
  gtk_widget_show_all(native.content);
  gtk_widget_realize(GTK_WIDGET(native.window));

  const std::string& url = settings.url;
  window->web_view_.load(url.find("://") == std::string::npos ? "app://localhost/" + url : url);
  if (settings.visible) window->show();
  return window;
}

void Window::Native::open_provider_window(const std::string& url) {
  if (!provider) {
    provider = std::make_unique<ProviderWindow>(window, web_context, controlled_by_automation,
                                                ProviderWindow::Handlers{open_outside,
                                                                         [this](const std::string& back) {
                                                                           close_provider_window();
                                                                           owner.web_view().load(back);
                                                                         },
                                                                         [this] {
                                                                           close_provider_window();
                                                                           // The page that sent the person
                                                                           // away starts afresh, not stuck
                                                                           // waiting.
                                                                           webkit_web_view_reload(view);
                                                                         }});
  }
  provider->show(url);
}

void Window::Native::close_provider_window() {
  // Called from a signal of the provider's own view: it is destroyed once that signal has returned.
  struct Closing {
    std::unique_ptr<ProviderWindow> window;
  };
  g_idle_add(
      [](gpointer data) -> gboolean {
        delete static_cast<Closing*>(data);
        return G_SOURCE_REMOVE;
      },
      new Closing{std::move(provider)});
}

void Window::show() { gtk_widget_show(GTK_WIDGET(native_->window)); }
void Window::hide() { gtk_widget_hide(GTK_WIDGET(native_->window)); }
void Window::set_focus() { gtk_window_present(native_->window); }
void Window::close() { gtk_window_close(native_->window); }

bool Window::page_allows_close() {
  constexpr auto kUnansweredCloseLimit = std::chrono::seconds(3);
  const auto now = std::chrono::steady_clock::now();
  Native& native = *native_;
  if (native.page_agreed_to_close) return true;
  if (native.close_asked_at && now - *native.close_asked_at >= kUnansweredCloseLimit) return true;
  if (!native.close_asked_at) {
    native.close_asked_at = now;
    // The page first finishes work it must not lose (a document's save), then its before-unload handlers
    // decide; a page without that hook, or one whose script fails, goes straight to them.
    webkit_web_view_call_async_javascript_function(
        native.view, kBeforeCloseScript, -1, nullptr, nullptr, nullptr, native.close_cancellable,
        [](GObject* view, GAsyncResult* result, gpointer) {
          GError* error = nullptr;
          JSCValue* value =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
          if (value != nullptr) g_object_unref(value);
          const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
          if (error != nullptr) g_error_free(error);
          if (!cancelled) webkit_web_view_try_close(WEBKIT_WEB_VIEW(view));
        },
        nullptr);
  }
  return native.page_agreed_to_close;
}

void Window::page_kept_open() { native_->close_asked_at.reset(); }
void Window::minimize() { gtk_window_iconify(native_->window); }
void Window::unminimize() { gtk_window_deiconify(native_->window); }

void Window::toggle_maximize() {
  if (is_maximized()) {
    gtk_window_unmaximize(native_->window);
  } else {
    gtk_window_maximize(native_->window);
  }
}

void Window::toggle_fullscreen() {
  native_->fullscreen = !native_->fullscreen;
  if (native_->fullscreen) {
    gtk_window_fullscreen(native_->window);
  } else {
    gtk_window_unfullscreen(native_->window);
  }
}

void set_menu_bar(Window& window, GtkWidget* menu_bar) {
  GtkWindow* toplevel = window.native().window;
  // Above the page and hidden; shown while the user works in it, so the page keeps the whole window
  // otherwise.
  gtk_box_pack_start(GTK_BOX(window.native().content), menu_bar, FALSE, FALSE, 0);
  gtk_widget_show_all(menu_bar);
  gtk_widget_set_no_show_all(menu_bar, TRUE);
  gtk_widget_hide(menu_bar);
  // Hidden once the menu shell has finished deactivating.
  g_signal_connect(menu_bar, "deactivate", as_callback([](GtkMenuShell* shell, gpointer) {
                     g_idle_add(
                         [](gpointer bar) -> gboolean {
                           gtk_widget_hide(GTK_WIDGET(bar));
                           return G_SOURCE_REMOVE;
                         },
                         shell);
                   }),
                   nullptr);
  g_object_set_data(G_OBJECT(toplevel), "velkora-menu-bar", menu_bar);
  g_signal_connect(toplevel, "key-press-event",
                   as_callback([](GtkWidget* widget, GdkEventKey* event, gpointer) -> gboolean {
                     const bool no_modifiers = (event->state & gtk_accelerator_get_default_mod_mask()) == 0;
                     if (event->keyval != GDK_KEY_F10 || !no_modifiers) return FALSE;
                     auto* bar =
                         static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(widget), "velkora-menu-bar"));
                     gtk_widget_show(bar);
                     // Selecting needs the bar on screen, which it is only after this turn of the loop.
                     g_idle_add(
                         [](gpointer shown) -> gboolean {
                           gtk_menu_shell_select_first(GTK_MENU_SHELL(shown), FALSE);
                           return G_SOURCE_REMOVE;
                         },
                         bar);
                     return TRUE;
                   }),
                   nullptr);
}

bool Window::is_visible() const { return gtk_widget_get_visible(GTK_WIDGET(native_->window)); }
bool Window::is_maximized() const { return gtk_window_is_maximized(native_->window); }

void Window::start_dragging() {
  const Native::LastPress& press = native_->last_press;
  if (press.button == 0) return;
  gtk_window_begin_move_drag(native_->window, static_cast<gint>(press.button), press.x_root, press.y_root,
                             press.time);
}

}  // namespace velkora::platform
