#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "platform/assets/embedded_assets.hpp"

namespace velkora::platform {

// Serves the program's own origin app://localhost from the embedded assets; nothing is read from disk.
void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const EmbeddedAssets> assets);

}  // namespace velkora::platform
