/*
 * Starts the desktop's default program for a URI through GIO's asynchronous call and passes the
 * outcome to the caller's callback, which travels in a heap-allocated Launch.
 */
#include "platform/uri_launcher.hpp"

#include <gtk/gtk.h>

#include <memory>

namespace velkora::platform {
namespace {

struct Launch {
  std::function<void(Status)> done;
};

void launched(GObject*, GAsyncResult* result, gpointer data) {
  // Takes back the Launch allocated by launch_default_handler, so it is freed on both the success
  // and the error path.
  const std::unique_ptr<Launch> launch(static_cast<Launch*>(data));
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
    Status failed = make_error(ErrorKind::system, error->message);
    g_error_free(error);
    launch->done(std::move(failed));
    return;
  }
  launch->done({});
}

}  // namespace

void launch_default_handler(const std::string& uri, std::function<void(Status)> done) {
  GdkDisplay* display = gdk_display_get_default();
  GAppLaunchContext* context =
      display == nullptr ? nullptr : G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display));
  g_app_info_launch_default_for_uri_async(uri.c_str(), context, nullptr, launched,
                                          new Launch{std::move(done)});
  // GIO holds its own reference while the launch runs, so ours can go now.
  if (context != nullptr) g_object_unref(context);
}

}  // namespace velkora::platform
