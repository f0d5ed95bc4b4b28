/*
 * Checks how resolve_capability turns a capability's permission references into command keys,
 * granted and denied. Each test resolves a short list of references against the fixture catalogues
 * and compares the resulting keys, or the text of the error that ended the resolution.
 */
#include "platform/acl/grant_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "support/result_matchers.hpp"

namespace velkora::platform {
namespace {

using testing::fixture_capability;
using testing::fixture_manifests;

// Keeps the table's iteration order, so the expected lists must be written in sorted order.
std::vector<std::string> keys_of(const CommandGrantTable& table) {
  std::vector<std::string> keys;
  for (const auto& [key, grants] : table) keys.push_back(key);
  return keys;
}

TEST(ResolveCapability, ExpandsSetsThatNameSetsOfOtherManifests) {
  const auto resolved =
      resolve_capability(fixture_manifests(), fixture_capability({"core:default", "allow-run"}));
  ASSERT_THAT(resolved, IsOk());
  // core:default -> core:a:default (x) and core:b:default (z, and core:a's y); the bare reference is the
  // app's.
  EXPECT_EQ(keys_of(resolved->grants),
            (std::vector<std::string>{"plugin:a|x", "plugin:a|y", "plugin:b|z", "run"}));
  for (const auto& [key, grants] : resolved->grants) {
    // The window patterns of a grant are those of the capability, here the fixture's default.
    EXPECT_EQ(grants, std::vector<CommandGrant>{CommandGrant{{"main"}}}) << key;
  }
  EXPECT_TRUE(resolved->denied.empty());
}

TEST(ResolveCapability, GrantsACommandOnceWhenSeveralPermissionsAllowIt) {
  const auto resolved = resolve_capability(fixture_manifests(),
                                           fixture_capability({"dialog:allow-ask", "dialog:allow-message"}));
  ASSERT_THAT(resolved, IsOk());
  ASSERT_EQ(keys_of(resolved->grants), std::vector<std::string>{"plugin:dialog|message"});
  // Both permissions allow the command "message" for the same windows, and the second adds no
  // further grant.
  EXPECT_EQ(resolved->grants.at("plugin:dialog|message").size(), 1u);
}

TEST(ResolveCapability, CollectsDeniedCommandsApart) {
  const auto resolved = resolve_capability(
      fixture_manifests(), fixture_capability({"core:a:allow-x", "core:a:deny-x", "deny-stop"}));
  ASSERT_THAT(resolved, IsOk());
  // x stays among the grants although it is denied: resolving only records both sides, and the
  // denial takes effect when a call is checked. stop is denied without having been granted.
  EXPECT_EQ(keys_of(resolved->grants), std::vector<std::string>{"plugin:a|x"});
  EXPECT_EQ(resolved->denied, (std::set<std::string, std::less<>>{"plugin:a|x", "stop"}));
}

TEST(ResolveCapability, ReportsBadReferences) {
  struct Case {
    std::string reference;
    std::string error;
  };
  // A reference without a catalogue key belongs to the application, so the error puts __app-acl__
  // in front of allow-walk. A catalogue that does not exist has a text of its own, while one
  // without a default set is reported as an unknown permission. From ping the expansion runs
  // through pong and is stopped on coming back to ping:default.
  const Case cases[] = {
      {"core:a:allow-w", "capability test: unknown permission core:a:allow-w"},
      {"allow-walk", "capability test: unknown permission __app-acl__:allow-walk"},
      {"nowhere:default", "capability test: unknown permission manifest in nowhere:default"},
      {"dialog:default", "capability test: unknown permission dialog:default"},
      {"loop:default", "capability test: permission set loop:default includes itself"},
      {"ping:default", "capability test: permission set ping:default includes itself"},
  };
  for (const auto& c : cases) {
    const auto resolved = resolve_capability(fixture_manifests(), fixture_capability({c.reference}));
    EXPECT_THAT(resolved, IsErrorWith(c.error)) << c.reference;
  }
}

TEST(ResolveCapability, RefusesAManifestKeyGivenTwice) {
  auto manifests = fixture_manifests();
  manifests.push_back(manifests.front());
  // The capability asks for nothing, so the error comes from the catalogues alone, before any
  // reference matters.
  const auto resolved = resolve_capability(manifests, fixture_capability({}));
  EXPECT_THAT(resolved, IsErrorWith("permission manifest __app-acl__ given twice"));
}

}  // namespace
}  // namespace velkora::platform
