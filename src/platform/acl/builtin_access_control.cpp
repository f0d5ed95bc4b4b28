#include "platform/acl/access_control.hpp"
#include "platform/acl/builtin_catalogues.hpp"

namespace velkora::platform {

// Resolved once at start-up from the compiled-in documents: the JSON stays the only source of truth and the
// resolution rules live in one tested unit (grant_table.cpp) instead of a second copy in a generator.
Result<AccessControl> builtin_access_control() {
  std::vector<PermissionManifest> manifests;
  for (const EmbeddedDocument& document : builtin_permission_manifests()) {
    VELKORA_ASSIGN_OR_RETURN_WITHIN(PermissionManifest manifest, parse_permission_manifest(document.text),
                                    "permission catalogue " + std::string{document.name} + ": ");
    manifests.push_back(std::move(manifest));
  }
  const EmbeddedDocument document = builtin_capability();
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto capability, parse_capability(document.text),
                                  "capability " + std::string{document.name} + ": ");
  return AccessControl::build(std::move(manifests), capability);
}

}  // namespace velkora::platform
