/*
 * Turns a capability's permission references into flat tables of granted and denied command keys.
 * resolve_capability indexes the manifests by key and feeds each reference to one Resolver, which
 * follows sets recursively and adds the permissions it reaches to a shared result. The first error
 * abandons the whole result, so a partly expanded capability is never returned.
 */
#include "platform/acl/grant_table.hpp"

#include <string_view>

#include "platform/acl/command_key.hpp"

namespace velkora::platform {

namespace {

using ManifestIndex = std::map<std::string_view, const PermissionManifest*, std::less<>>;

// Borrows the index and the capability, so both must outlive it.
class Resolver {
 public:
  Resolver(const ManifestIndex& manifests, const Capability& capability)
      : manifests_(manifests), capability_(capability) {}

  // `reference` is bare (a permission or set of `context`) or "<manifest key>:<identifier>"; manifest keys
  // may hold ":" themselves ("core:window"), so the identifier is what follows the last one.
  Status add(std::string_view reference, std::string_view context) {
    std::string_view manifest_key = context;
    std::string_view identifier = reference;
    if (const std::size_t colon = reference.rfind(':'); colon != std::string_view::npos) {
      manifest_key = reference.substr(0, colon);
      identifier = reference.substr(colon + 1);
    }
    // Bare and full references get one spelling, which the cycle check needs: "default" inside
    // "core:window" and "core:window:default" both become "core:window:default".
    const std::string qualified = std::string{manifest_key} + ":" + std::string{identifier};
    const auto manifest = manifests_.find(manifest_key);
    if (manifest == manifests_.end()) return make_error("unknown permission manifest in " + qualified);
    const PermissionManifest& owner = *manifest->second;

    if (const auto permission = owner.permissions.find(identifier); permission != owner.permissions.end()) {
      apply(owner.key, permission->second);
      return {};
    }
    if (identifier != kDefaultSetIdentifier || !owner.default_set) {
      return make_error("unknown permission " + qualified);
    }
    // `expanding_` holds the sets on the current path; a failed insert means this set is already
    // being expanded further up, and going on would recurse without end.
    if (!expanding_.insert(qualified).second) {
      return make_error("permission set " + qualified + " includes itself");
    }
    for (const std::string& entry : owner.default_set->permissions) {
      // The owner's key is the new context, so bare entries refer to the manifest that holds the
      // set, not to the one that named it.
      VELKORA_TRY(add(entry, owner.key));
    }
    // Removed on the way out, so two sets may both include this one; only a set inside itself is
    // an error.
    expanding_.erase(qualified);
    return {};
  }

  // Empties the resolver, so it is called last and once.
  ResolvedPermissions take() { return std::move(resolved_); }

 private:
  void apply(std::string_view manifest_key, const Permission& permission) {
    for (const std::string& command : permission.allow) {
      auto& grants = resolved_.grants[manifest_command_key(manifest_key, command)];
      // Several permissions may allow one command (the dialog's aliases); it is still granted once.
      if (grants.empty()) grants.push_back(CommandGrant{capability_.windows});
    }
    for (const std::string& command : permission.deny) {
      // Denials carry no window patterns and therefore hold in every window.
      resolved_.denied.insert(manifest_command_key(manifest_key, command));
    }
  }

  const ManifestIndex& manifests_;
  const Capability& capability_;
  std::set<std::string, std::less<>> expanding_;
  ResolvedPermissions resolved_;
};

}  // namespace

Result<ResolvedPermissions> resolve_capability(const std::vector<PermissionManifest>& manifests,
                                               const Capability& capability) {
  ManifestIndex by_key;
  for (const PermissionManifest& manifest : manifests) {
    // The index holds views and pointers into `manifests`, which must not change while the
    // resolver runs.
    if (!by_key.emplace(manifest.key, &manifest).second) {
      return make_error("permission manifest " + manifest.key + " given twice");
    }
  }
  Resolver resolver{by_key, capability};
  for (const std::string& reference : capability.permissions) {
    VELKORA_TRY_WITHIN(resolver.add(reference, kAppManifestKey),
                       "capability " + capability.identifier + ": ");
  }
  return resolver.take();
}

}  // namespace velkora::platform
