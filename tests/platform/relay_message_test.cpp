/*
 * Checks how text from the page becomes a relay request and how answers go back as JSON text.
 * Input that is not an object with a number id and a string command yields no request, while
 * missing or non-object arguments become an empty object.
 */
#include "platform/bridge/relay_message.hpp"

#include <gtest/gtest.h>

namespace velkora::platform {
namespace {

struct RequestCase {
  const char* text;
  bool is_call;
  const char* command;
  const char* args;  // JSON text of the expected arguments
};

TEST(RelayMessage, ReadsOnlyCallsWithANumberIdAndACommand) {
  const RequestCase cases[] = {
      {R"({"id":7,"cmd":"plugin:app|version","args":{"a":[1,2]}})", true, "plugin:app|version",
       R"({"a":[1,2]})"},
      {R"({"id":7,"cmd":"ping"})", true, "ping", "{}"},
      {R"({"id":7,"cmd":"ping","args":[1]})", true, "ping", "{}"},
      {R"({"id":7,"cmd":"ping","args":null})", true, "ping", "{}"},
      {R"({"id":"7","cmd":"ping"})", false, "", ""},
      {R"({"cmd":"ping"})", false, "", ""},
      {R"({"id":7,"cmd":1})", false, "", ""},
      {R"([7,"ping"])", false, "", ""},
      {R"({"id":7,"cmd":"ping")", false, "", ""},
      {"", false, "", ""},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto request = parse_relay_request(c.text);
    // An ASSERT, because the fields read below exist only when a request does; refused cases then
    // leave the loop body early.
    ASSERT_EQ(request.has_value(), c.is_call);
    if (!request) continue;
    EXPECT_EQ(request->command, c.command);
    // Compared as parsed JSON, so spacing and member order in the case table do not matter.
    EXPECT_EQ(request->args, nlohmann::json::parse(c.args));
    EXPECT_EQ(request->id, 7);
  }
}

TEST(RelayMessage, AnswersCarryTheCallsIdAndKeepTheValueAsWritten) {
  // Member order is part of some answers' form, so the value text is spliced in, never re-read.
  EXPECT_EQ(relay_answer(42, R"({"z":1,"a":2})"), R"({"id":42,"ok":true,"value":{"z":1,"a":2}})");
  // A fractional id comes back as it was given, so ids are not cut to integers.
  EXPECT_EQ(relay_answer(1.5, "null"), R"({"id":1.5,"ok":true,"value":null})");
  const auto failure = nlohmann::json::parse(relay_failure(3, "Command x not found \"quoted\""));
  EXPECT_EQ(failure, (nlohmann::json{{"id", 3}, {"ok", false}, {"error", "Command x not found \"quoted\""}}));
}

}  // namespace
}  // namespace velkora::platform
