#include "platform/core_commands.hpp"

#include <nlohmann/json.hpp>

#include "platform/application.hpp"

namespace velkora::platform {
namespace {

using Json = nlohmann::json;

Json size_json(int width, int height, int scale) {
  return {{"width", width * scale}, {"height", height * scale}};
}

bool window_command(Application& app, Invocation& call) {
  Window* window = app.window(call.window_label);
  if (window == nullptr) {
    call.responder->reject("window not found");
    return true;
  }
  GtkWindow* native = window->native();
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(native));
  const WindowSettings& settings = window->settings();
  const std::string_view command = call.command.substr(call.command.find('|') + 1);
  Json answer;
  if (command == "start_dragging") {
    window->start_dragging();
  } else if (command == "internal_toggle_maximize") {
    if (settings.resizable && settings.maximizable) window->toggle_maximize();
  } else if (command == "title") {
    const char* title = gtk_window_get_title(native);
    answer = title == nullptr ? "" : title;
  } else if (command == "is_visible") {
    answer = window->is_visible();
  } else if (command == "is_maximized") {
    answer = window->is_maximized();
  } else if (command == "is_focused") {
    answer = static_cast<bool>(gtk_window_is_active(native));
  } else if (command == "is_fullscreen") {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(native));
    answer = gdk != nullptr && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  } else if (command == "is_minimized") {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(native));
    answer = gdk != nullptr && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED) != 0;
  } else if (command == "is_resizable") {
    answer = static_cast<bool>(gtk_window_get_resizable(native));
  } else if (command == "is_decorated") {
    answer = settings.decorations;
  } else if (command == "is_closable") {
    answer = settings.closable;
  } else if (command == "is_maximizable") {
    answer = settings.maximizable;
  } else if (command == "is_minimizable") {
    answer = settings.minimizable;
  } else if (command == "is_enabled") {
    answer = static_cast<bool>(gtk_widget_get_sensitive(GTK_WIDGET(native)));
  } else if (command == "is_always_on_top") {
    answer = settings.always_on_top;
  } else if (command == "inner_size" || command == "outer_size") {
    int width = 0, height = 0;
    gtk_window_get_size(native, &width, &height);
    answer = size_json(width, height, scale);
  } else if (command == "inner_position" || command == "outer_position") {
    int x = 0, y = 0;
    gtk_window_get_position(native, &x, &y);
    answer = {{"x", x * scale}, {"y", y * scale}};
  } else if (command == "scale_factor") {
    answer = scale;
  } else {
    return false;
  }
  call.responder->resolve(std::move(answer));
  return true;
}

bool app_command(Application& app, Invocation& call) {
  const std::string_view command = call.command.substr(call.command.find('|') + 1);
  const AppContext& context = app.context();
  if (command == "name") {
    call.responder->resolve(context.package.name);
  } else if (command == "version") {
    call.responder->resolve(context.package.version.to_string());
  } else if (command == "identifier") {
    call.responder->resolve(context.config.identifier);
  } else if (command == "supports_multiple_windows") {
    call.responder->resolve(true);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void register_core_commands(Application& app) {
  Bridge& bridge = app.bridge();
  bridge.register_family("window", [&app](Invocation& call) { return window_command(app, call); });
  bridge.register_family("app", [&app](Invocation& call) { return app_command(app, call); });
}

}  // namespace velkora::platform
