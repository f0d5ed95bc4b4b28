#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "platform/navigation_policy.hpp"
#include "platform/window.hpp"

namespace velkora::platform {

// A window of its own for an outside page that the application sends the person to on purpose (a payment
// provider's checkout): a plain web view with no bridge and none of the application's scripts. When the
// provider sends the person back to an application address, or the person closes the window, it hides and
// tells its owner once; the owner destroys it after the signal that told it has returned.
class ProviderWindow {
 public:
  struct Handlers {
    OutsideLinkOpener open_outside;
    std::function<void(const std::string& url)> returned;  // the application address the provider sent back
    std::function<void()> closed;                          // closed without going back
  };

  ProviderWindow(GtkWindow* parent, WebKitWebContext* context, bool controlled_by_automation,
                 Handlers handlers);
  ~ProviderWindow();
  ProviderWindow(const ProviderWindow&) = delete;
  ProviderWindow& operator=(const ProviderWindow&) = delete;

  void show(const std::string& url);

 private:
  static gboolean decide(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                         gpointer data);
  void finish(bool returned, const std::string& url);

  Handlers handlers_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  bool finished_ = false;
};

// What an action of WebKit asks for, in the policy's terms.
NavigationRequest navigation_request(WebKitNavigationPolicyDecision* decision, WebKitPolicyDecisionType type);

}  // namespace velkora::platform
