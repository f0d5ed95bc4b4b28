/*
 * Shows an outside page in a window of its own and puts its navigations to the policy in
 * provider_window_navigation. The constructor wires the signals, show loads the page, and decide
 * lets WebKit load an address, hands it to the outside opener, refuses it, or ends the visit. A
 * return to the application, a page closing itself and the user closing the window all meet in
 * finish, which reports the first and ignores the rest. Nothing resets that state, so one object
 * serves one visit.
 */
#include "platform/gtk/provider_window.hpp"

#include "base/log.hpp"
#include "platform/gtk/callback.hpp"
#include "platform/navigation_policy.hpp"

namespace velkora::platform {

NavigationRequest navigation_request(WebKitNavigationPolicyDecision* decision,
                                     WebKitPolicyDecisionType type) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
  NavigationRequest request;
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A missing address becomes an empty string, so the policy still gets a request to judge.
  request.url = uri == nullptr ? std::string() : std::string(uri);
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
      request.trigger = NavigationTrigger::Link;
      break;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      request.trigger = NavigationTrigger::Form;
      break;
    default:
      request.trigger = NavigationTrigger::Other;
  }
  request.by_person = webkit_navigation_action_is_user_gesture(action);
  request.new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  return request;
}

ProviderWindow::ProviderWindow(GtkWindow* parent, WebKitWebContext* context, bool controlled_by_automation,
                               Handlers handlers)
    : handlers_(std::move(handlers)) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  // This reference is the object's own, beside the one GTK holds, so window_ stays a valid pointer
  // even when the parent's destruction takes the window with it.
  g_object_ref_sink(window_);
  gtk_window_set_transient_for(window_, parent);
  gtk_window_set_destroy_with_parent(window_, TRUE);
  gtk_window_set_default_size(window_, 900, 760);
  gtk_window_set_position(window_, GTK_WIN_POS_CENTER_ON_PARENT);
  // A content manager of its own: none of the application's scripts, no bridge handler.
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                       content, "is-controlled-by-automation", controlled_by_automation,
                                       nullptr));
  g_object_unref(content);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(view_, "decide-policy", G_CALLBACK(decide), this);
  g_signal_connect(view_, "notify::title", as_callback([](WebKitWebView* view, GParamSpec*, gpointer data) {
                     const char* title = webkit_web_view_get_title(view);
                     gtk_window_set_title(static_cast<ProviderWindow*>(data)->window_,
                                          title == nullptr ? "" : title);
                   }),
                   this);
  g_signal_connect(view_, "close", as_callback([](WebKitWebView*, gpointer data) {
                     static_cast<ProviderWindow*>(data)->finish(false, {});
                   }),
                   this);
  g_signal_connect(window_, "delete-event", as_callback([](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                     static_cast<ProviderWindow*>(data)->finish(false, {});
                     // TRUE keeps GTK from destroying the window on a close click; finish only
                     // hides it, and the destructor destroys it.
                     return TRUE;
                   }),
                   this);
  gtk_widget_show_all(GTK_WIDGET(window_));
}

ProviderWindow::~ProviderWindow() {
  // Disconnecting comes first, so that no signal raised while the widgets are destroyed reaches
  // this object.
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_widget_destroy(GTK_WIDGET(window_));
  g_object_unref(window_);
}

void ProviderWindow::show(const std::string& url) {
  webkit_web_view_load_uri(view_, url.c_str());
  gtk_window_present(window_);
}

gboolean ProviderWindow::decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                gpointer data) {
  // A response decision is not a navigation decision, so it has to leave before the cast below.
  // FALSE leaves the matter to WebKit's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* self = static_cast<ProviderWindow*>(data);
  const NavigationRequest request = navigation_request(WEBKIT_NAVIGATION_POLICY_DECISION(decision), type);
  const NavigationVerdict verdict = provider_window_navigation(request);
  if (verdict == NavigationVerdict::Load) return FALSE;
  webkit_policy_decision_ignore(decision);
  // Without an opener, an outside address falls through to the last branch and is only logged.
  // With one, this window stays open on its current page.
  if (verdict == NavigationVerdict::OpenOutside && self->handlers_.open_outside) {
    self->handlers_.open_outside(request.url);
  } else if (verdict == NavigationVerdict::ReturnToApp) {
    self->finish(true, request.url);
  } else {
    base::debug_log("provider window refused " + request.url);
  }
  return TRUE;
}

void ProviderWindow::finish(bool returned, const std::string& url) {
  if (finished_) return;
  // Set before the callbacks, so a close signal raised while one of them runs does not report
  // again. They are called without a check for emptiness, so the owner must supply both.
  finished_ = true;
  gtk_widget_hide(GTK_WIDGET(window_));
  if (returned) {
    handlers_.returned(url);
  } else {
    handlers_.closed();
  }
}

}  // namespace velkora::platform
