/*
 * Reads permission manifests and capabilities from JSON text into plain structures. Both public
 * functions first have parse_object check the syntax and the outer object, then hand it to a
 * reader that refuses unknown members before it looks at values. The small member helpers do the
 * type checks, and errors pass upwards gaining context, such as the permission's name. The results
 * own their strings, so neither the text nor the JSON document has to outlive the call.
 */
#include "platform/acl/permission_manifest.hpp"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace velkora::platform {

namespace {

using nlohmann::json;

// Reports the first member outside `allowed`. It does not notice absent members; the readers check
// those themselves.
Status only_members(const json& object, std::initializer_list<std::string_view> allowed) {
  for (const auto& [name, value] : object.items()) {
    if (std::ranges::find(allowed, std::string_view{name}) == allowed.end()) {
      return make_error("unknown member \"" + name + "\"");
    }
  }
  return {};
}

Result<std::string> text_member(const json& object, const char* name, bool allow_empty) {
  const auto it = object.find(name);
  // The order of the tests matters: the iterator must be valid before it is used, and get_ref
  // throws when the value is not a string.
  if (it == object.end() || !it->is_string() || (!allow_empty && it->get_ref<const std::string&>().empty())) {
    return make_error(std::string{"\""} + name + "\" must be " +
                      (allow_empty ? "a text" : "a non-empty text"));
  }
  return it->get<std::string>();
}

// A missing member reads as an empty list.
Result<std::vector<std::string>> text_list_member(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) return std::vector<std::string>{};
  const auto bad = make_error(std::string{"\""} + name + "\" must be a list of non-empty texts");
  if (!it->is_array()) return bad;
  std::vector<std::string> texts;
  for (const auto& item : *it) {
    // One bad item fails the whole list; skipping it would quietly change what is granted or
    // denied.
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) return bad;
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

Result<json> parse_object(std::string_view json_text) {
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
  // tested next.
  json document = json::parse(json_text, nullptr, false);
  if (document.is_discarded()) return make_error("not valid JSON");
  if (!document.is_object()) return make_error("not a JSON object");
  return document;
}

Result<Permission> read_permission(const json& entry) {
  if (!entry.is_object()) return make_error("every permission must be an object");
  VELKORA_TRY(only_members(entry, {"identifier", "allow", "deny"}));
  VELKORA_ASSIGN_OR_RETURN(auto identifier, text_member(entry, "identifier", false));
  // Built only after the identifier has been read, so that errors in the two lists can name the
  // permission.
  const std::string context = "permission " + identifier + ": ";
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto allow, text_list_member(entry, "allow"), context);
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto deny, text_list_member(entry, "deny"), context);
  // A missing list reads as empty, so this also catches an entry that has neither "allow" nor
  // "deny".
  if (allow.empty() && deny.empty())
    return make_error("permission " + identifier + " allows and denies nothing");
  return Permission{std::move(identifier), std::move(allow), std::move(deny)};
}

Result<PermissionSet> read_default_set(const json& entry) {
  if (!entry.is_object()) return make_error("\"default\" must be an object");
  constexpr std::string_view context = "default set: ";
  VELKORA_TRY_WITHIN(only_members(entry, {"description", "permissions"}), context);
  // The description may be empty but must be present, unlike the list below: a set without
  // "permissions" is accepted and grants nothing.
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto description, text_member(entry, "description", true), context);
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto permissions, text_list_member(entry, "permissions"), context);
  return PermissionSet{std::string{kDefaultSetIdentifier}, std::move(description), std::move(permissions)};
}

Result<PermissionManifest> read_manifest(const json& document) {
  VELKORA_TRY(only_members(document, {"key", "permissions", "default"}));
  VELKORA_ASSIGN_OR_RETURN(auto key, text_member(document, "key", false));
  PermissionManifest manifest{std::move(key), {}, std::nullopt};

  const auto permissions = document.find("permissions");
  // Here a missing list is an error, unlike the lists inside a permission; an empty one is
  // accepted.
  if (permissions == document.end() || !permissions->is_array()) {
    return make_error("\"permissions\" must be a list");
  }
  for (const auto& entry : *permissions) {
    VELKORA_ASSIGN_OR_RETURN(auto permission, read_permission(entry));
    // References are looked up among the permissions before the default set is tried, so a
    // permission of this name would hide the set.
    if (permission.identifier == kDefaultSetIdentifier) {
      return make_error("the identifier \"default\" is reserved for the default set");
    }
    // A copy, because the permission is moved away in the next statement while its name is still
    // needed as the map key and for the error text.
    const std::string identifier = permission.identifier;
    if (!manifest.permissions.emplace(identifier, std::move(permission)).second) {
      return make_error("permission " + identifier + " listed twice");
    }
  }

  // Without this member `default_set` stays empty, and a reference to the manifest's "default"
  // fails when the capability is resolved.
  if (const auto set = document.find("default"); set != document.end()) {
    VELKORA_ASSIGN_OR_RETURN(manifest.default_set, read_default_set(*set));
  }
  return manifest;
}

Result<Capability> read_capability(const json& document) {
  VELKORA_TRY(only_members(document, {"identifier", "description", "context", "windows", "permissions"}));
  VELKORA_ASSIGN_OR_RETURN(auto identifier, text_member(document, "identifier", false));
  std::string description;
  // Optional, but when present it must be a text, possibly an empty one.
  if (document.contains("description")) {
    VELKORA_ASSIGN_OR_RETURN(description, text_member(document, "description", true));
  }
  // Pages of other origins never get grants, so no other context is accepted.
  auto context = text_member(document, "context", false);
  // A missing context, one that is not a text and any other word all give this same message.
  if (!context || *context != "local") return make_error("\"context\" must be \"local\"");
  VELKORA_ASSIGN_OR_RETURN(auto windows, text_list_member(document, "windows"));
  // Catches a missing member as well as an empty list. With no pattern, no window could match and
  // every grant would be useless.
  if (windows.empty()) return make_error("\"windows\" must name at least one window pattern");
  // May be missing or empty; such a capability is valid and grants nothing.
  VELKORA_ASSIGN_OR_RETURN(auto permissions, text_list_member(document, "permissions"));
  return Capability{std::move(identifier), std::move(description), std::move(windows),
                    std::move(permissions)};
}

}  // namespace

Result<PermissionManifest> parse_permission_manifest(std::string_view json_text) {
  VELKORA_ASSIGN_OR_RETURN(const auto document, parse_object(json_text));
  return read_manifest(document);
}

Result<Capability> parse_capability(std::string_view json_text) {
  VELKORA_ASSIGN_OR_RETURN(const auto document, parse_object(json_text));
  return read_capability(document);
}

}  // namespace velkora::platform
