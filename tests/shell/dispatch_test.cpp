/*
 * Checks how commands are picked by name and how their arguments are read, without a running
 * application. The helper call() builds an invocation whose responder writes into a shared slot,
 * dispatches it and reads the slot back. The cases stay with unknown names and refused arguments,
 * which are settled before a command does any work.
 */
#include "shell/dispatch.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace velkora::shell {
namespace {

using Json = nlohmann::json;

// On success value holds the parsed JSON and error is empty; on failure error holds the text and
// value is null.
struct Answer {
  bool ok = false;
  Json value;
  std::string error;
};

// Dispatches one call without an application and returns whether it was handled and what it answered.
std::pair<bool, std::optional<Answer>> call(const std::string& command, Json args) {
  // The responder's callback shares ownership of the slot, so it stays valid even if the responder
  // is kept after this function returns.
  auto answer = std::make_shared<std::optional<Answer>>();
  platform::Invocation invocation;
  invocation.command = command;
  invocation.args = std::move(args);
  // A successful answer is JSON text and gets parsed; a failure is plain text and is kept
  // unchanged.
  invocation.responder = std::make_shared<platform::Responder>(command, [answer](bool ok, std::string text) {
    *answer = ok ? Answer{true, Json::parse(text), {}} : Answer{false, nullptr, std::move(text)};
  });
  const bool handled = dispatch_command(invocation);
  if (!handled) return {false, std::nullopt};
  invocation.responder.reset();
  // The slot is read at once, so a command that answers later would show up here as handled but
  // without an answer.
  return {true, *answer};
}

TEST(DispatchCommand, ArgumentErrorsUseTheBridgeTexts) {
  struct Case {
    const char* command;
    const char* args;
    const char* error;
  };
  const Case cases[] = {
      {"open_desktop_url", "{}",
       "invalid args `url` for command `open_desktop_url`: command open_desktop_url missing required key "
       "url"},
      {"open_desktop_url", R"({"url":5})",
       "invalid args `url` for command `open_desktop_url`: invalid type: integer `5`, expected a string"},
      {"open_desktop_url", R"({"url":null})",
       "invalid args `url` for command `open_desktop_url`: invalid type: null, expected a string"},
      {"save_desktop_export", R"({"encoding":"utf8","filename":"a.md"})",
       "invalid args `content` for command `save_desktop_export`: command save_desktop_export missing "
       "required key "
       "content"},
      // The first failing argument decides; later ones are not looked at.
      {"save_desktop_export", R"({"content":"x","encoding":true})",
       "invalid args `encoding` for command `save_desktop_export`: invalid type: boolean `true`, expected a "
       "string"},
  };
  for (const Case& c : cases) {
    const auto [handled, answer] = call(c.command, Json::parse(c.args));
    ASSERT_TRUE(handled) << c.command;
    // Being handled does not imply an answer, so this is checked before the answer is used.
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->error, c.error) << c.command << " " << c.args;
  }
}

TEST(DispatchCommand, OnlyTheSevenExactNamesAreHandled) {
  // Near misses: another letter case, a trailing blank, a dash, the empty name and a plugin
  // command. Names are compared exactly, with no trimming or folding.
  for (const char* name :
       {"Logout", "logout ", "session-status", "open_desktop_URL", "", "plugin:window|title"}) {
    EXPECT_FALSE(call(name, Json::object()).first) << name;
  }
}

TEST(OptionalText, MissingAndNullAreAbsentAStringIsPresentAnythingElseIsRefused) {
  // A missing key and an explicit null both succeed with no value, so a caller cannot tell them
  // apart.
  EXPECT_EQ(optional_text(Json::object(), "nonce", "authorization_headers").value(), std::nullopt);
  EXPECT_EQ(optional_text(Json::parse(R"({"nonce":null})"), "nonce", "authorization_headers").value(),
            std::nullopt);
  EXPECT_EQ(optional_text(Json::parse(R"({"nonce":"n-1"})"), "nonce", "authorization_headers").value(),
            "n-1");
  const auto refused = optional_text(Json::parse(R"({"nonce":7})"), "nonce", "authorization_headers");
  ASSERT_FALSE(refused.ok());
  // The kind is checked besides the text, since callers can branch on it.
  EXPECT_EQ(refused.kind(), ErrorKind::invalid_argument);
  EXPECT_EQ(refused.error(),
            "invalid args `nonce` for command `authorization_headers`: invalid type: integer `7`, expected a "
            "string");
}

TEST(RequiredText, RefusesANumberMethod) {
  // The url is fine here, so the refusal comes from the method alone. A fraction is reported as
  // "floating point", where a whole number would be "integer".
  const auto method =
      required_text(Json::parse(R"({"method":1.5,"url":"https://x"})"), "method", "authorization_headers");
  ASSERT_FALSE(method.ok());
  EXPECT_EQ(method.kind(), ErrorKind::invalid_argument);
  EXPECT_EQ(method.error(),
            "invalid args `method` for command `authorization_headers`: invalid type: floating point `1.5`, "
            "expected "
            "a string");
}

}  // namespace
}  // namespace velkora::shell
