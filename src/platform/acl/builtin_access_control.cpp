#include "platform/acl/access_control.hpp"
#include "platform/acl/builtin_catalogues.hpp"

namespace velkora::platform {

// Resolved once at start-up from the compiled-in documents: the JSON stays the only source of truth and the
// resolution rules live in one tested unit (grant_table.cpp) instead of a second copy in a generator.
Result<AccessControl> builtin_access_control() {
  std::vector<PermissionManifest> manifests;
  for (const EmbeddedDocument& document : builtin_permission_manifests()) {
    auto manifest = parse_permission_manifest(document.text);
    if (!manifest) return manifest.failure("permission catalogue " + std::string{document.name} + ": ");
    manifests.push_back(std::move(*manifest));
  }
  const EmbeddedDocument document = builtin_capability();
  auto capability = parse_capability(document.text);
  if (!capability) return capability.failure("capability " + std::string{document.name} + ": ");
  return AccessControl::build(std::move(manifests), *capability);
}

}  // namespace velkora::platform
