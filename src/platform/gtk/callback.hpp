#pragma once

#include <glib-object.h>

namespace velkora::platform {

// A capture-less lambda as a GObject signal handler (G_CALLBACK is a macro and chokes on commas in lambdas).
template <class F>
GCallback as_callback(F function) {
  return reinterpret_cast<GCallback>(+function);
}

}  // namespace velkora::platform
