#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/context.hpp"
#include "platform/provider_window.hpp"

namespace velkora::platform {

class Window;

// Committed: the new document has replaced the old one (a load refused before that leaves the old page).
enum class PageLoadEventKind { Started, Committed, Finished };

struct PageLoadEvent {
  PageLoadEventKind kind;
  std::string url;
};

// The web view of one window; operations are best effort and must run on the main thread.
class WebView {
 public:
  WebView(Window& window, WebKitWebView* view) : window_(window), view_(view) {}

  const std::string& label() const;
  Window& window() const { return window_; }
  WebKitWebView* native() const { return view_; }
  std::string url() const;
  void eval(std::string_view script) const;
  void load(std::string_view url) const;

 private:
  Window& window_;
  WebKitWebView* view_;
};

struct WebViewEnvironment {
  WebKitWebContext* context = nullptr;
  WebKitUserContentManager* content_manager = nullptr;
  bool controlled_by_automation = false;
  OutsideLinkOpener open_outside;
};

// A top-level window holding one web view; the overlay title bar is drawn by our own window buttons. It shows
// only the program's own pages: outside pages a person follows open in the desktop's programs, and those the
// application sends the web view to open in a provider window of their own.
class Window {
 public:
  using PageLoadCallback = std::function<void(WebView&, const PageLoadEvent&)>;

  static std::unique_ptr<Window> create(const WindowSettings& settings, const WebViewEnvironment& environment,
                                        const Icon& icon, PageLoadCallback on_page_load);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& label() const { return settings_.label; }
  const WindowSettings& settings() const { return settings_; }
  GtkWindow* native() const { return window_; }
  WebView& web_view() { return *web_view_; }

  void show();
  void hide();
  void set_focus();
  // Asks the page first: unsaved work gets its leave question and a chance to save (see `build`).
  void close();
  void minimize();
  void unminimize();
  void toggle_maximize();
  void toggle_fullscreen();
  // Puts the menu bar above the page, hidden until F10 shows it.
  void set_menu_bar(GtkWidget* menu_bar);
  bool is_visible() const;
  bool is_maximized() const;
  // Whether a close request may go ahead now; asks the page (its before-unload handlers) the first time.
  bool page_allows_close();
  // The user chose to stay on the page when leaving it asked.
  void page_kept_open();
  // Starts moving the window with the pointer from the last button press on the page.
  void start_dragging();

 private:
  explicit Window(WindowSettings settings);
  void build(const WebViewEnvironment& environment, const Icon& icon);
  GtkWidget* build_window_buttons();
  static gboolean decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                WebKitPolicyDecisionType type, gpointer data);
  void open_provider_window(const std::string& url);
  void close_provider_window();

  WindowSettings settings_;
  PageLoadCallback on_page_load_;
  GtkWindow* window_ = nullptr;
  GtkWidget* overlay_ = nullptr;
  GtkWidget* content_ = nullptr;
  bool fullscreen_ = false;
  bool page_agreed_to_close_ = false;
  std::optional<std::chrono::steady_clock::time_point> close_asked_at_;
  // Ends the page's before-close work that is still running when the window goes.
  GCancellable* close_cancellable_ = g_cancellable_new();
  std::unique_ptr<WebView> web_view_;
  WebKitWebContext* web_context_ = nullptr;
  bool controlled_by_automation_ = false;
  OutsideLinkOpener open_outside_;
  std::unique_ptr<ProviderWindow> provider_;
  struct LastPress {
    guint button = 0;
    gint x_root = 0, y_root = 0;
    guint32 time = 0;
  } last_press_;
};

}  // namespace velkora::platform
