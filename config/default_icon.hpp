#pragma once

#include "platform/context.hpp"

namespace velkora::config {

// 32 x 32 RGBA pixels decoded at build time from icons/32x32.png.
platform::Icon default_window_icon();

}  // namespace velkora::config
