#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "platform/assets/embedded_assets.hpp"

namespace velkora::platform {

// Serves the program's own origin app://localhost from the embedded assets; nothing is read from disk.
// Requests that come from another view than an application window's, or that name another origin as their
// requester, are refused.
void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const EmbeddedAssets> assets);

// Marks the view of an application window, whose pages the scheme serves.
void mark_application_view(WebKitWebView* view);
bool is_application_view(WebKitWebView* view);

}  // namespace velkora::platform
