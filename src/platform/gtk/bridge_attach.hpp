#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/bridge/bridge.hpp"

namespace velkora::platform {

// Wires the bridge scripts and the message handler into one web view's content manager.
void attach_bridge(Bridge& bridge, Application& app, WebKitUserContentManager* content_manager,
                   std::string window_label);

}  // namespace velkora::platform
