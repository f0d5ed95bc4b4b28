#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/gtk/provider_window.hpp"
#include "platform/window.hpp"

namespace velkora::platform {

struct WebViewEnvironment {
  WebKitWebContext* context = nullptr;
  WebKitUserContentManager* content_manager = nullptr;
  bool controlled_by_automation = false;
  OutsideLinkOpener open_outside;
};

struct Window::Native {
  explicit Native(Window& window_owner) : owner(window_owner) {}
  ~Native();
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  void open_provider_window(const std::string& url);
  void close_provider_window();

  Window& owner;
  PageLoadCallback on_page_load;
  GtkWindow* window = nullptr;
  GtkWidget* content = nullptr;
  WebKitWebView* view = nullptr;
  WebKitWebContext* web_context = nullptr;
  bool controlled_by_automation = false;
  OutsideLinkOpener open_outside;
  std::unique_ptr<ProviderWindow> provider;
  bool fullscreen = false;
  bool page_agreed_to_close = false;
  std::optional<std::chrono::steady_clock::time_point> close_asked_at;
  // Ends the page's before-close work that is still running when the window goes.
  GCancellable* close_cancellable = g_cancellable_new();
  struct LastPress {
    guint button = 0;
    gint x_root = 0, y_root = 0;
    guint32 time = 0;
  } last_press;
};

// Puts the menu bar above the window's page, hidden until F10 shows it.
void set_menu_bar(Window& window, GtkWidget* menu_bar);

}  // namespace velkora::platform
