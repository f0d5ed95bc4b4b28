/*
 * Checks what an AccessControl built from the small fixture catalogues lets through, what it
 * answers on refusal and which commands it lists as granted. Each test names the permissions it
 * needs, build resolves them, and the test then queries single command keys from a given page and
 * window.
 */
#include "platform/acl/access_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "support/result_matchers.hpp"

namespace velkora::platform {
namespace {

using testing::fixture_capability;
using testing::fixture_manifests;
using testing::kMain;

AccessControl build(std::vector<std::string> permissions, std::vector<std::string> windows = {"main"}) {
  auto acl = AccessControl::build(fixture_manifests(),
                                  fixture_capability(std::move(permissions), std::move(windows)));
  // EXPECT and not ASSERT, which needs a function returning void. The value is taken regardless,
  // so callers must pass permissions that the fixture catalogues can resolve.
  EXPECT_THAT(acl, IsOk());
  return std::move(acl).value();
}

TEST(AccessControl, MatchesTheWindowLabelAgainstTheGrantsPatterns) {
  const AccessControl acl = build({"allow-run"}, {"main", "panel-*"});
  struct Case {
    CallOrigin origin;
    bool passes;
  };
  // The star also matches nothing, so "panel-" passes, while "mainx" fails because a pattern must
  // cover the whole label. In the last row group a matching label does not help a page that is not
  // local.
  const Case cases[] = {
      {{true, "main"}, true},   {{true, "panel-7"}, true},   {{true, "panel-"}, true},
      {{true, "mainx"}, false}, {{true, "other"}, false},    {{true, ""}, false},
      {{false, "main"}, false}, {{false, "panel-7"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(acl.check("run", c.origin).ok(), c.passes)
        << c.origin.window_label << " local " << c.origin.is_local;
  }
}

TEST(AccessControl, RefusesWithTheKeyInTheText) {
  const AccessControl acl = build({"allow-run"});
  // A known but ungranted command, a wrong-case spelling, a name no catalogue has and an empty key
  // all get the same text.
  for (const std::string key : {"stop", "plugin:a|x", "Run", "plugin:dialog|confirm", ""}) {
    const Status status = acl.check(key, kMain);
    EXPECT_THAT(status, IsErrorWith("Command " + key + " not allowed by ACL")) << key;
  }
  EXPECT_EQ(acl.check("run", CallOrigin{false, "main"}).error(), "Command run not allowed by ACL");
}

TEST(AccessControl, ADeniedCommandIsRefusedEvenWhenGranted) {
  // x is both allowed and denied, and the denial wins; y shows that it reaches no further than the
  // command it names.
  const AccessControl acl = build({"core:a:allow-x", "core:a:deny-x", "core:a:allow-y"});
  EXPECT_EQ(acl.check("plugin:a|x", kMain).error(), "Command plugin:a|x not allowed by ACL");
  EXPECT_THAT(acl.check("plugin:a|y", kMain), IsOk());
}

TEST(AccessControl, TheChannelFetchCommandNeedsOnlyALocalPage) {
  // No permission is given at all, so only the page's locality can decide.
  const AccessControl acl = build({});
  EXPECT_THAT(acl.check(kChannelFetchCommand, kMain), IsOk());
  EXPECT_THAT(acl.check(kChannelFetchCommand, CallOrigin{true, "other"}), IsOk());
  EXPECT_FALSE(acl.check(kChannelFetchCommand, CallOrigin{false, "main"}).ok());
}

TEST(AccessControl, ListsGrantedCommandsByFamily) {
  // core:default brings x through core:a and y and z through core:b. The dialog catalogue exists
  // but nothing of it is granted, so it is missing from the families.
  const AccessControl acl = build({"core:default", "allow-run", "allow-stop"});
  EXPECT_EQ(acl.granted_application_commands(), (std::vector<std::string>{"run", "stop"}));
  EXPECT_EQ(acl.granted_plugin_commands("a"), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(acl.granted_plugin_commands("b"), std::vector<std::string>{"z"});
  EXPECT_TRUE(acl.granted_plugin_commands("dialog").empty());
  EXPECT_EQ(acl.granted_plugin_families(), (std::vector<std::string>{"a", "b"}));
}

TEST(AccessControl, AnswerTexts) {
  EXPECT_EQ(command_not_found_message("plugin:window|title"), "Command plugin:window|title not found");
  EXPECT_EQ(plugin_not_found_message("updater"), "plugin updater not found");
}

}  // namespace
}  // namespace velkora::platform
