#include "platform/gtk/asset_scheme.hpp"

#include <cstdlib>
#include <string>

#include "base/log.hpp"
#include "platform/acl/local_origin.hpp"

namespace velkora::platform {
namespace {

constexpr const char* kApplicationViewKey = "velkora-application-view";

// The path of a request URI without query and fragment, as it stands in the URI (still percent-encoded).
std::string request_path(WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  std::string text = path == nullptr ? std::string() : std::string(path);
  if (const auto cut = text.find_first_of("?#"); cut != std::string::npos) text.resize(cut);
  return text;
}

// Whether a request may come from the program's own pages: from an application window's view, and naming no
// other origin as its requester (WebKit names none for a frame's page, only for fetches and scripts; the
// window's policy keeps the program's pages out of frames). Registering the scheme as local would keep
// outside frames away too, but also stops a provider's page from sending the person back to an application
// address before any policy sees it.
bool from_own_pages(WebKitURISchemeRequest* request) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  if (view == nullptr || !is_application_view(view)) return false;
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  if (headers == nullptr) return true;
  for (const char* name : {"Origin", "Referer"}) {
    const char* value = soup_message_headers_get_one(headers, name);
    if (value != nullptr && !is_local_origin(value)) return false;
  }
  return true;
}

void answer(WebKitURISchemeRequest* request, gpointer data) {
  const auto& assets = *static_cast<std::shared_ptr<const EmbeddedAssets>*>(data);
  if (!from_own_pages(request)) {
    base::debug_log(std::string("app file refused to an outside page: ") +
                    webkit_uri_scheme_request_get_uri(request));
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "not for outside pages");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto response = answer_asset_request(*assets, request_path(request));
  if (!response) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const std::size_t size = response->body.size();
  GBytes* bytes = g_bytes_new_take(response->body.release(), size);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* scheme_response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(scheme_response, response->mime_type.c_str());
  webkit_uri_scheme_response_set_status(scheme_response, 200, nullptr);
  // The headers object replaces the response's own, so it carries the content type as well.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", response->mime_type.c_str());
  webkit_uri_scheme_response_set_http_headers(scheme_response, headers);
  webkit_uri_scheme_request_finish_with_response(request, scheme_response);
  g_object_unref(scheme_response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void mark_application_view(WebKitWebView* view) {
  g_object_set_data(G_OBJECT(view), kApplicationViewKey, view);
}

bool is_application_view(WebKitWebView* view) {
  return g_object_get_data(G_OBJECT(view), kApplicationViewKey) != nullptr;
}

void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const EmbeddedAssets> assets) {
  auto* owned = new std::shared_ptr<const EmbeddedAssets>(std::move(assets));
  webkit_web_context_register_uri_scheme(context, "app", answer, owned, [](gpointer data) {
    delete static_cast<std::shared_ptr<const EmbeddedAssets>*>(data);
  });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
}

}  // namespace velkora::platform
