/*
 * Checks the two JSON readers, one for permission catalogues and one for capabilities. For each, a
 * well-formed document shows where its members end up, and a table of malformed ones pins the
 * error texts. Both readers refuse members they do not know, so a misspelt name cannot silently
 * drop a rule.
 */
#include "platform/acl/permission_manifest.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/result_matchers.hpp"

namespace velkora::platform {
namespace {

TEST(ParsePermissionManifest, ReadsPermissionsAndTheDefaultSet) {
  const auto manifest = parse_permission_manifest(R"({
    "key": "core:event",
    "permissions": [
      {"identifier": "allow-emit", "allow": ["emit"]},
      {"identifier": "deny-emit", "deny": ["emit"]}
    ],
    "default": {"description": "", "permissions": ["allow-emit"]}
  })");
  ASSERT_THAT(manifest, IsOk());
  EXPECT_EQ(manifest->key, "core:event");
  ASSERT_EQ(manifest->permissions.size(), 2u);
  EXPECT_EQ(manifest->permissions.at("allow-emit").allow, std::vector<std::string>{"emit"});
  EXPECT_TRUE(manifest->permissions.at("allow-emit").deny.empty());
  EXPECT_EQ(manifest->permissions.at("deny-emit").deny, std::vector<std::string>{"emit"});
  // ASSERT, because the lines below dereference the optional.
  ASSERT_TRUE(manifest->default_set.has_value());
  // The document gives the default set no identifier; the reader supplies "default", which is why
  // a permission may not use that name.
  EXPECT_EQ(manifest->default_set->identifier, "default");
  EXPECT_EQ(manifest->default_set->permissions, std::vector<std::string>{"allow-emit"});
}

TEST(ParsePermissionManifest, RefusesMalformedCatalogues) {
  struct Case {
    std::string json;
    std::string error;
  };
  // Each document is expected to fail with one exact text. The misspelt "alow" is reported as an
  // unknown member and not as a permission that allows nothing. An absent key and an empty one
  // share a text, as do a list of the wrong type and a list holding an empty text. "default" may
  // be left out, but when present it must be an object with a description.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"permissions": []})", "\"key\" must be a non-empty text"},
      {R"({"key": "", "permissions": []})", "\"key\" must be a non-empty text"},
      {R"({"key": "k"})", "\"permissions\" must be a list"},
      {R"({"key": "k", "permissions": [], "extra": 1})", "unknown member \"extra\""},
      {R"({"key": "k", "permissions": [{"identifier": "allow-a", "alow": ["a"]}]})",
       "unknown member \"alow\""},
      {R"({"key": "k", "permissions": [{"identifier": "allow-a"}]})",
       "permission allow-a allows and denies nothing"},
      {R"({"key": "k", "permissions": [{"identifier": "allow-a", "allow": "a"}]})",
       "permission allow-a: \"allow\" must be a list of non-empty texts"},
      {R"({"key": "k", "permissions": [{"identifier": "allow-a", "allow": [""]}]})",
       "permission allow-a: \"allow\" must be a list of non-empty texts"},
      {R"({"key": "k", "permissions": [{"identifier": "allow-a", "allow": ["a"]},
                                       {"identifier": "allow-a", "allow": ["b"]}]})",
       "permission allow-a listed twice"},
      {R"({"key": "k", "permissions": [{"identifier": "default", "allow": ["a"]}]})",
       "the identifier \"default\" is reserved for the default set"},
      {R"({"key": "k", "permissions": [], "default": ["allow-a"]})", "\"default\" must be an object"},
      {R"({"key": "k", "permissions": [], "default": {"permissions": []}})",
       "default set: \"description\" must be a text"},
      {R"({"key": "k", "permissions": [], "default": {"description": "", "permissions": [], "x": 1}})",
       "default set: unknown member \"x\""},
  };
  for (const auto& c : cases) {
    const auto manifest = parse_permission_manifest(c.json);
    // The document is printed on failure because several rows expect the same text.
    EXPECT_THAT(manifest, IsErrorWith(c.error)) << c.json;
  }
}

TEST(ParseCapability, ReadsALocalCapability) {
  const auto capability = parse_capability(R"({
    "identifier": "main-window", "description": "d", "context": "local",
    "windows": ["main"], "permissions": ["core:default", "allow-logout"]
  })");
  ASSERT_THAT(capability, IsOk());
  EXPECT_EQ(capability->identifier, "main-window");
  EXPECT_EQ(capability->windows, std::vector<std::string>{"main"});
  // References are kept as written and in order. The reader is given no catalogues, so whether a
  // name exists is found out only when the capability is resolved.
  EXPECT_EQ(capability->permissions, (std::vector<std::string>{"core:default", "allow-logout"}));
}

TEST(ParseCapability, RefusesRemoteContextsAndMissingWindows) {
  struct Case {
    std::string json;
    std::string error;
  };
  // The context has to be stated: leaving it out gives the same error as "remote". An empty window
  // list is refused, as such a capability would name no window for its grants. The last row is
  // complete apart from its extra member, which alone makes it fail.
  const Case cases[] = {
      {R"({"identifier": "c", "context": "remote", "windows": ["main"], "permissions": []})",
       "\"context\" must be \"local\""},
      {R"({"identifier": "c", "windows": ["main"], "permissions": []})", "\"context\" must be \"local\""},
      {R"({"identifier": "c", "context": "local", "windows": [], "permissions": []})",
       "\"windows\" must name at least one window pattern"},
      {R"({"identifier": "c", "context": "local", "windows": ["main"], "permissions": [], "webviews": []})",
       "unknown member \"webviews\""},
  };
  for (const auto& c : cases) {
    const auto capability = parse_capability(c.json);
    EXPECT_THAT(capability, IsErrorWith(c.error)) << c.json;
  }
}

}  // namespace
}  // namespace velkora::platform
