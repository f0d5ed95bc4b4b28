// The bridge benchmark's page in the smallest WebKitGTK program that answers a page's message: one web view,
// one script message handler with reply in the page's own world, answering each call at once with a fixed
// text. The bridge's round trip is compared against it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), "Velkora");
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: bridge_baseline <page.html>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (page.empty()) {
    std::fprintf(stderr, "bridge_baseline: cannot read %s\n", argv[1]);
    return 1;
  }
  gtk_init(nullptr, nullptr);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  g_signal_connect(content, "script-message-with-reply-received::bare", G_CALLBACK(on_message), nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "bare", nullptr);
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
  std::printf(
      "bare WebKit round trip over 10000 calls (per call, in batches of 50): median %.3f ms, p99 %.3f ms\n",
      median, p99);
  return 0;
}
