#pragma once

#include <memory>
#include <string_view>

#include "base/result.hpp"
#include "platform/assets/embedded_assets.hpp"
#include "platform/context.hpp"

namespace velkora::config {

inline constexpr std::string_view kProductName = "Velkora";
inline constexpr std::string_view kVersion = "1.14.5+423";
inline constexpr std::string_view kIdentifier = "com.velkora.desktop";
inline constexpr std::string_view kUrlScheme = "velkora";

platform::WindowSettings main_window_settings();
platform::ApplicationConfig application_config();
Result<platform::PackageDetails> package_details();

// The update manifest address on the maker's download host.
std::string update_endpoint();

// Assembles the application context from the compiled-in settings and the embedded assets.
Result<platform::AppContext> build_app_context(std::shared_ptr<const platform::EmbeddedAssets> assets);

}  // namespace velkora::config
