#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/context.hpp"

namespace velkora::platform {

class Window;

// Committed: the new document has replaced the old one (a load refused before that leaves the old page).
enum class PageLoadEventKind { Started, Committed, Finished };

struct PageLoadEvent {
  PageLoadEventKind kind;
  std::string url;
};

// Opens outside links in the desktop's default program; the outcome is the opener's to report.
using OutsideLinkOpener = std::function<void(const std::string& url)>;

// The web engine's context and scripts a window's view is made with (platform/gtk/window_native.hpp).
struct WebViewEnvironment;

// The web view of one window; operations are best effort and must run on the main thread.
class WebView {
 public:
  explicit WebView(Window& window) : window_(window) {}

  const std::string& label() const;
  Window& window() const { return window_; }
  std::string url() const;
  void eval(std::string_view script) const;
  void load(std::string_view url) const;

 private:
  Window& window_;
};

// A top-level window holding one web view; the overlay title bar is drawn by our own window buttons. It shows
// only the program's own pages: outside pages a person follows open in the desktop's programs, and those the
// application sends the web view to open in a provider window of their own.
class Window {
 public:
  using PageLoadCallback = std::function<void(WebView&, const PageLoadEvent&)>;
  // The toolkit's window and web view behind this one, for the platform's own code
  // (platform/gtk/window_native.hpp).
  struct Native;

  static std::unique_ptr<Window> create(const WindowSettings& settings, const WebViewEnvironment& environment,
                                        const Icon& icon, PageLoadCallback on_page_load);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& label() const { return settings_.label; }
  const WindowSettings& settings() const { return settings_; }
  Native& native() const { return *native_; }
  WebView& web_view() { return web_view_; }

  void show();
  void hide();
  void set_focus();
  // Asks the page first: unsaved work gets its leave question and a chance to save (see `page_allows_close`).
  void close();
  void minimize();
  void unminimize();
  void toggle_maximize();
  void toggle_fullscreen();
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

  WindowSettings settings_;
  std::unique_ptr<Native> native_;
  WebView web_view_{*this};
};

}  // namespace velkora::platform
