// The smallest WebKitGTK program that does what start-up does: a hidden window whose web view loads one page from
// a custom scheme and is shown when that load finishes. The start-up benchmark compares the program against it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string page;

void serve(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* stream = g_memory_input_stream_new_from_data(page.data(), static_cast<gssize>(page.size()), nullptr);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(page.size()), "text/html");
  g_object_unref(stream);
}

void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer window) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  gtk_widget_show(GTK_WIDGET(window));
  gtk_window_present(GTK_WINDOW(window));
  (void)view;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  page.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  gtk_init(nullptr, nullptr);
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_register_uri_scheme(context, "app", serve, nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Velkora");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 860);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show(view);
  g_signal_connect(view, "load-changed", reinterpret_cast<GCallback>(on_load), window);
  g_signal_connect(window, "destroy", reinterpret_cast<GCallback>(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "app://localhost/index.html");
  gtk_main();
  return 0;
}
