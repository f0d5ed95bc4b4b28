// The smallest WebKitGTK program that does what start-up does: a hidden window whose web view loads the start
// page (or the page named after the export, with its query) and its files from a custom scheme (plain files
// of the export, read as requested) and is shown when that load finishes. The start-up and idle CPU
// benchmarks compare the program against it. Given a CSS selector as well, it writes "ready" on standard
// output once an element matches (looked for every 100 ms after the load, and no more once found). With
// --without-compositing first, pages are drawn without composited layers, as the program draws them where no
// GPU renders.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string export_dir;
std::string ready_selector;

const char* mime_of(const std::string& path) {
  if (path.ends_with(".js")) return "text/javascript";
  if (path.ends_with(".css")) return "text/css";
  if (path.ends_with(".woff2")) return "font/woff2";
  if (path.ends_with(".svg")) return "image/svg+xml";
  return "text/html";
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  std::string path = webkit_uri_scheme_request_get_path(request);
  if (path.empty() || path.back() == '/') path += "index.html";
  std::ifstream in(export_dir + path, std::ios::binary);
  if (!in) in.open(export_dir + "/index.html", std::ios::binary);
  auto* body = new std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  GInputStream* stream =
      g_memory_input_stream_new_from_data(body->data(), static_cast<gssize>(body->size()), [](gpointer) {});
  g_object_set_data_full(G_OBJECT(stream), "body", body,
                         [](gpointer data) { delete static_cast<std::string*>(data); });
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(body->size()), mime_of(path));
  g_object_unref(stream);
}

void report_when_ready(WebKitWebView* view) {
  const std::string script = "!!document.querySelector(" + ("'" + ready_selector + "'") + ")";
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer) {
        auto* view = WEBKIT_WEB_VIEW(source);
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(view, result, nullptr);
        const bool found = value != nullptr && jsc_value_to_boolean(value);
        if (value != nullptr) g_object_unref(value);
        if (found) {
          std::puts("ready");
          std::fflush(stdout);
          return;
        }
        g_timeout_add_once(
            100, [](gpointer data) { report_when_ready(WEBKIT_WEB_VIEW(data)); }, view);
      },
      nullptr);
}

void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer window) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  gtk_widget_show(GTK_WIDGET(window));
  gtk_window_present(GTK_WINDOW(window));
  if (!ready_selector.empty()) report_when_ready(view);
}

}  // namespace

int main(int argc, char** argv) {
  const bool without_compositing = argc >= 2 && std::string(argv[1]) == "--without-compositing";
  if (without_compositing) {
    --argc;
    ++argv;
  }
  if (argc < 2 || argc > 4) return 2;
  export_dir = argv[1];
  const std::string page = argc >= 3 ? argv[2] : "index.html";
  if (argc == 4) ready_selector = argv[3];
  gtk_init(nullptr, nullptr);
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_register_uri_scheme(context, "app", serve, nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Velkora");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 860);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  if (without_compositing) {
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show(view);
  g_signal_connect(view, "load-changed", reinterpret_cast<GCallback>(on_load), window);
  g_signal_connect(window, "destroy", reinterpret_cast<GCallback>(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), ("app://localhost/" + page).c_str());
  gtk_main();
  return 0;
}
