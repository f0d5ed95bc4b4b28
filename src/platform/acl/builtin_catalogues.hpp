#pragma once

#include <span>
#include <string_view>

namespace velkora::platform {

// A JSON document of config/permissions, compiled in by tools/embed_permission_catalogues.cmake.
struct EmbeddedDocument {
  std::string_view name;  // file name, for error messages
  std::string_view text;
};

std::span<const EmbeddedDocument> builtin_permission_manifests();
EmbeddedDocument builtin_capability();

}  // namespace velkora::platform
