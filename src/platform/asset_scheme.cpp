/*
 * Serves requests for the app scheme of a web context from the embedded assets. Registration gives
 * WebKit a callback and a shared pointer to the assets. For each request the callback cuts the URI
 * down to its path, lets the asset layer pick and decompress a file, and finishes with status 200
 * or a not-found error.
 */
#include "platform/asset_scheme.hpp"

#include <cstdlib>
#include <string>

namespace velkora::platform {
namespace {

// The path of a request URI without query and fragment, as it stands in the URI (still percent-encoded).
std::string request_path(WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A null path becomes an empty one, which the asset layer maps to the index page.
  std::string text = path == nullptr ? std::string() : std::string(path);
  if (const auto cut = text.find_first_of("?#"); cut != std::string::npos) text.resize(cut);
  return text;
}

void answer(WebKitURISchemeRequest* request, gpointer data) {
  const auto& assets = *static_cast<std::shared_ptr<const EmbeddedAssets>*>(data);
  auto response = answer_asset_request(*assets, request_path(request));
  if (!response) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The size has to be read first, because `release` sets it to zero. GBytes then owns the block,
  // so the body is not copied.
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
  // The response keeps its own reference to the stream, and the stream to the bytes; only the
  // local references end here.
  g_object_unref(scheme_response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const EmbeddedAssets> assets) {
  // The heap copy of the shared pointer keeps the assets alive until WebKit runs the destroy
  // callback below.
  auto* owned = new std::shared_ptr<const EmbeddedAssets>(std::move(assets));
  webkit_web_context_register_uri_scheme(context, "app", answer, owned, [](gpointer data) {
    delete static_cast<std::shared_ptr<const EmbeddedAssets>*>(data);
  });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
}

}  // namespace velkora::platform
