// The bridge benchmark's page in the smallest WebKitGTK program that answers a page's message: one web view,
// one script message handler with reply in the page's own world, answering each call at once with a fixed
// text. The bridge's round trip is compared against it. With --relay the same handler sits behind the
// bridge's own page and relay scripts in their isolated world, which splits the bridge's extra cost into the
// scripts' share and the native side's.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/bridge/bridge_scripts.hpp"
#include "platform/bridge/relay_message.hpp"

namespace {

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), "Velkora");
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

// The answer as the bridge gives it: the call's text read and its whole answer written natively, passed on
// unread by the relay.
gboolean on_relayed_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                            gpointer) {
  gchar* text = jsc_value_to_string(value);
  const auto request = velkora::platform::parse_relay_request(text);
  g_free(text);
  const std::string answer = velkora::platform::relay_answer(request ? request->id : nullptr, "\"Velkora\"");
  JSCValue* result = jsc_value_new_string(jsc_value_get_context(value), answer.c_str());
  webkit_script_message_reply_return_value(reply, result);
  g_object_unref(result);
  return TRUE;
}

void on_title(WebKitWebView* view, GParamSpec*, gpointer figures) {
  const char* title = webkit_web_view_get_title(view);
  if (title == nullptr || std::string(title).rfind("done ", 0) != 0) return;
  *static_cast<std::string*>(figures) = title;
  gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
  const bool relay = argc == 3 && std::string_view(argv[1]) == "--relay";
  if (argc != 2 && !relay) {
    std::fprintf(stderr, "usage: bridge_baseline [--relay] <page.html>\n");
    return 2;
  }
  const char* page_path = argv[argc - 1];
  std::ifstream in(page_path, std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (page.empty()) {
    std::fprintf(stderr, "bridge_baseline: cannot read %s\n", page_path);
    return 1;
  }
  gtk_init(nullptr, nullptr);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  if (relay) {
    using namespace velkora::platform;
    // As the bridge attaches them: the page's script in its own world, the relay in the isolated one.
    WebKitUserScript* page_script =
        webkit_user_script_new(kBridgePageScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    WebKitUserScript* relay_script = webkit_user_script_new_for_world(
        kBridgeRelayScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        kBridgeWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, page_script);
    webkit_user_content_manager_add_script(content, relay_script);
    webkit_user_script_unref(page_script);
    webkit_user_script_unref(relay_script);
    g_signal_connect(content, "script-message-with-reply-received::bridge", G_CALLBACK(on_relayed_message),
                     nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandler,
                                                                           kBridgeWorld);
  } else {
    g_signal_connect(content, "script-message-with-reply-received::bare", G_CALLBACK(on_message), nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "bare", nullptr);
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  std::string figures;
  g_signal_connect(view, "notify::title", G_CALLBACK(on_title), &figures);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page.c_str(), "http://localhost/");
  gtk_main();
  double median = 0, p99 = 0;
  if (std::sscanf(figures.c_str(), "done %lf %lf", &median, &p99) != 2) {
    std::fprintf(stderr, "bridge_baseline: no figures\n");
    return 1;
  }
  std::printf("%s round trip over 10000 calls (per call, in batches of 50): median %.3f ms, p99 %.3f ms\n",
              relay ? "relay: bare WebKit behind the bridge scripts," : "bare WebKit", median, p99);
  return 0;
}
