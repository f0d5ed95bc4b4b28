#pragma once

#include <X11/Xlib.h>

namespace velkora::testing {

// The X11 helpers keep their display as void*, so that their headers need no Xlib.
inline Display* as_display(void* display) { return static_cast<Display*>(display); }

}  // namespace velkora::testing
