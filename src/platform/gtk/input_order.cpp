#include "platform/gtk/input_order.hpp"

#include <memory>
#include <vector>

#include "platform/bridge/bridge_scripts.hpp"
#include "platform/gtk/callback.hpp"
#include "platform/input_order.hpp"

namespace velkora::platform {
namespace {

constexpr const char* kKeyHandledMessage = "velkoraKeyHandled";
// In every frame, where the page's own scripts cannot reach it: a key the person typed has been handled.
constexpr const char* kKeyHandledScript =
    "addEventListener('keydown', (e) => { if (e.isTrusted) "
    "window.webkit.messageHandlers.velkoraKeyHandled.postMessage(0); }, true);";
// A page that answers no key for this long (a key it never saw) lets everything held go.
constexpr guint kGiveUpMs = 500;

struct EventFree {
  void operator()(GdkEvent* event) const { gdk_event_free(event); }
};
using OwnedEvent = std::unique_ptr<GdkEvent, EventFree>;
using Order = InputOrder<OwnedEvent>;

struct Keeper {
  WebKitWebView* view = nullptr;
  Order order;
  bool replaying = false;
  guint give_up_source = 0;

  ~Keeper() {
    if (give_up_source != 0) g_source_remove(give_up_source);
  }

  void replay(std::vector<OwnedEvent> events) {
    replaying = true;
    for (OwnedEvent& event : events) gtk_widget_event(GTK_WIDGET(view), event.get());
    replaying = false;
    watch();
  }

  // The wait for the page starts again with every answer: a slow page that keeps answering is waited for.
  void watch() {
    if (give_up_source != 0) g_source_remove(give_up_source);
    give_up_source = 0;
    if (!order.holding()) return;
    give_up_source = g_timeout_add(
        kGiveUpMs,
        [](gpointer data) -> gboolean {
          auto* self = static_cast<Keeper*>(data);
          self->give_up_source = 0;
          self->replay(self->order.gave_up());
          return G_SOURCE_REMOVE;
        },
        this);
  }
};

std::optional<Order::Kind> kind_of(const GdkEvent* event) {
  switch (event->type) {
    case GDK_KEY_PRESS:
      return Order::Kind::key_press;
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
      return Order::Kind::press;
    case GDK_KEY_RELEASE:
      return Order::Kind::key_release;
    case GDK_BUTTON_RELEASE:
    case GDK_MOTION_NOTIFY:
    case GDK_SCROLL:
      return Order::Kind::other;
    default:
      return std::nullopt;
  }
}

gboolean on_event(GtkWidget*, GdkEvent* event, gpointer data) {
  auto* self = static_cast<Keeper*>(data);
  if (self->replaying) return FALSE;
  const std::optional<Order::Kind> kind = kind_of(event);
  if (!kind) return FALSE;
  Order::KeyStamp stamp;
  if (event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE) {
    stamp = {event->key.time, event->key.hardware_keycode, event->type == GDK_KEY_PRESS};
  }
  const bool was_holding = self->order.holding();
  if (self->order.arriving(*kind, OwnedEvent(gdk_event_copy(event)), stamp)) return FALSE;
  if (!was_holding) self->watch();
  return TRUE;
}

}  // namespace

void keep_pointer_behind_keys(WebKitWebView* view, WebKitUserContentManager* content_manager) {
  auto* keeper = new Keeper{};
  keeper->view = view;
  g_object_set_data_full(G_OBJECT(view), "velkora-input-order", keeper,
                         [](gpointer data) { delete static_cast<Keeper*>(data); });
  g_signal_connect(view, "event", G_CALLBACK(on_event), keeper);
  // A new page has none of the keys the last one had not handled.
  g_signal_connect(view, "load-changed",
                   as_callback([](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     auto* self = static_cast<Keeper*>(data);
                     if (event == WEBKIT_LOAD_STARTED) self->replay(self->order.gave_up());
                   }),
                   keeper);

  WebKitUserScript* script = webkit_user_script_new_for_world(
      kKeyHandledScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      kBridgeWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_manager, script);
  webkit_user_script_unref(script);
  // Any frame may say it handled a key: that only lets held input go sooner, as it went before.
  g_signal_connect_object(
      content_manager, "script-message-received::velkoraKeyHandled",
      as_callback([](WebKitUserContentManager*, WebKitJavascriptResult*, gpointer owner) {
        auto* self = static_cast<Keeper*>(g_object_get_data(G_OBJECT(owner), "velkora-input-order"));
        self->replay(self->order.key_handled());
      }),
      view, static_cast<GConnectFlags>(0));
  webkit_user_content_manager_register_script_message_handler_in_world(content_manager, kKeyHandledMessage,
                                                                       kBridgeWorld);
}

}  // namespace velkora::platform
