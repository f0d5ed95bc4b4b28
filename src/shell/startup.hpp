#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/result.hpp"
#include "platform/application.hpp"
#include "platform/assets/embedded_assets.hpp"

namespace velkora::shell {

using ContextBuilder =
    std::function<Result<platform::AppContext>(std::shared_ptr<const platform::EmbeddedAssets> assets)>;

// The program: registers the services, builds the context once and runs the event loop until the user quits.
void run();
// `run` with another context builder; the test build uses it to force a context failure.
void run_with(const ContextBuilder& build_context);

Status setup_desktop_app(platform::Application& app);
void show_main_window_on_load(platform::WebView& view, const platform::PageLoadEvent& event);

}  // namespace velkora::shell
