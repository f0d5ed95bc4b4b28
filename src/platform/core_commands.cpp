/*
 * Answers the "window" and "app" command families from two constant tables that pair a name with a
 * function returning JSON. Registration gives the bridge one handler per family, which finds the
 * entry for the call's key, runs it and resolves the call with the result. Window entries work on
 * the calling window, found by its label, while app entries read only the application context. The
 * same tables supply the name lists, so a new entry is both answered and listed.
 */
#include "platform/core_commands.hpp"

#include <nlohmann/json.hpp>

#include "platform/application.hpp"
#include "platform/bridge/command_table.hpp"
#include "platform/gtk/window_native.hpp"

namespace velkora::platform {
namespace {

using Json = nlohmann::json;

// GTK measures in logical units, and the page gets device pixels: 800 by 600 at scale 2 becomes
// 1600 by 1200.
Json size_json(int width, int height, int scale) {
  return {{"width", width * scale}, {"height", height * scale}};
}

// What a window command reads of the calling window.
struct WindowCall {
  Window& window;
  GtkWindow* native;
  int scale;
  const WindowSettings& settings;
};

// The GDK window exists only once the widget is realized; before that every state reads as false.
bool has_state(GtkWindow* native, GdkWindowState state) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(native));
  return gdk != nullptr && (gdk_window_get_state(gdk) & state) != 0;
}

Json window_size(const WindowCall& w) {
  int width = 0, height = 0;
  gtk_window_get_size(w.native, &width, &height);
  return size_json(width, height, w.scale);
}

Json window_position(const WindowCall& w) {
  int x = 0, y = 0;
  gtk_window_get_position(w.native, &x, &y);
  return {{"x", x * w.scale}, {"y", y * w.scale}};
}

// None of the window commands takes arguments.
using WindowCommand = NamedCommand<Json (*)(const WindowCall&)>;
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Some entries ask GTK for the live state, others repeat the window's settings.
constexpr WindowCommand kWindowCommands[] = {
    {"start_dragging",
     [](const WindowCall& w) {
       w.window.start_dragging();
       return Json();
     }},
    {"internal_toggle_maximize",
     [](const WindowCall& w) {
       // A window barred from resizing or maximizing is left alone, yet the call still resolves
       // with null.
       if (w.settings.resizable && w.settings.maximizable) w.window.toggle_maximize();
       return Json();
     }},
    {"title",
     [](const WindowCall& w) {
       // GTK returns null when no title was set, and a JSON string cannot be built from a null
       // pointer.
       const char* title = gtk_window_get_title(w.native);
       return Json(title == nullptr ? "" : title);
     }},
    {"is_visible", [](const WindowCall& w) { return Json(w.window.is_visible()); }},
    {"is_maximized", [](const WindowCall& w) { return Json(w.window.is_maximized()); }},
    {"is_focused",
     [](const WindowCall& w) { return Json(static_cast<bool>(gtk_window_is_active(w.native))); }},
    {"is_fullscreen",
     [](const WindowCall& w) { return Json(has_state(w.native, GDK_WINDOW_STATE_FULLSCREEN)); }},
    {"is_minimized",
     [](const WindowCall& w) { return Json(has_state(w.native, GDK_WINDOW_STATE_ICONIFIED)); }},
    {"is_resizable",
     [](const WindowCall& w) { return Json(static_cast<bool>(gtk_window_get_resizable(w.native))); }},
    {"is_decorated", [](const WindowCall& w) { return Json(w.settings.decorations); }},
    {"is_closable", [](const WindowCall& w) { return Json(w.settings.closable); }},
    {"is_maximizable", [](const WindowCall& w) { return Json(w.settings.maximizable); }},
    {"is_minimizable", [](const WindowCall& w) { return Json(w.settings.minimizable); }},
    {"is_enabled",
     [](const WindowCall& w) {
       // gboolean is an int, so without the cast the page would receive 1 or 0 instead of true or
       // false.
       return Json(static_cast<bool>(gtk_widget_get_sensitive(GTK_WIDGET(w.native))));
     }},
    {"is_always_on_top", [](const WindowCall& w) { return Json(w.settings.always_on_top); }},
    {"inner_size", window_size},
    {"outer_size", window_size},
    {"inner_position", window_position},
    {"outer_position", window_position},
    {"scale_factor", [](const WindowCall& w) { return Json(w.scale); }},
};

// Returns true once the call has been answered, even by a rejection. The window is looked up
// before the command, so an unknown command from a missing window is rejected with "window not
// found".
bool window_command(Application& app, Invocation& call) {
  Window* window = app.window(call.window_label);
  if (window == nullptr) {
    call.responder->reject("window not found");
    return true;
  }
  // The handler type is spelled out because an array does not deduce the span parameter's template
  // argument.
  const WindowCommand* command = find_command<WindowCommand::Handler>(kWindowCommands, call.command);
  if (command == nullptr) return false;
  GtkWindow* native = window->native().window;
  const WindowCall w{*window, native, gtk_widget_get_scale_factor(GTK_WIDGET(native)), window->settings()};
  call.responder->resolve(command->handle(w));
  return true;
}

using AppCommand = NamedCommand<Json (*)(const AppContext&)>;
constexpr AppCommand kAppCommands[] = {
    {"name", [](const AppContext& context) { return Json(context.package.name); }},
    {"version", [](const AppContext& context) { return Json(context.package.version.to_string()); }},
    {"identifier", [](const AppContext& context) { return Json(context.config.identifier); }},
    {"supports_multiple_windows", [](const AppContext&) { return Json(true); }},
};

bool app_command(Application& app, Invocation& call) {
  const AppCommand* command = find_command<AppCommand::Handler>(kAppCommands, call.command);
  if (command == nullptr) return false;
  call.responder->resolve(command->handle(app.context()));
  return true;
}

}  // namespace

// A family other than these two gives an empty list.
std::vector<std::string_view> core_command_names(std::string_view family) {
  if (family == "window") return command_names<WindowCommand::Handler>(kWindowCommands);
  if (family == "app") return command_names<AppCommand::Handler>(kAppCommands);
  return {};
}

// The handlers keep a reference to `app`, which must therefore outlive their registration in the
// bridge.
void register_core_commands(Application& app) {
  Bridge& bridge = app.bridge();
  bridge.register_family("window", [&app](Invocation& call) { return window_command(app, call); });
  bridge.register_family("app", [&app](Invocation& call) { return app_command(app, call); });
}

}  // namespace velkora::platform
