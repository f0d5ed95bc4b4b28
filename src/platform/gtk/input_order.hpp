#pragma once

#include <webkit2/webkit2.h>

namespace velkora::platform {

// Holds the view's pointer presses, and what follows them, until its page has handled the keys typed before.
void keep_pointer_behind_keys(WebKitWebView* view, WebKitUserContentManager* content_manager);

}  // namespace velkora::platform
