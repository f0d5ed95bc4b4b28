/*
 * Turns the page's call text into a checked request and builds the two forms of answer text that
 * go back.
 */
#include "platform/bridge/relay_message.hpp"

namespace velkora::platform {

std::optional<RelayRequest> parse_relay_request(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which fails the object test
  // below.
  nlohmann::json request = nlohmann::json::parse(text, nullptr, false);
  if (!request.is_object()) return std::nullopt;
  const auto id = request.find("id");
  const auto cmd = request.find("cmd");
  if (id == request.end() || !id->is_number() || cmd == request.end() || !cmd->is_string())
    return std::nullopt;
  RelayRequest parsed{*id, cmd->get<std::string>()};
  const auto args = request.find("args");
  // Absent or non-object args keep the default, so `"args": [1]` is read as `{}`.
  if (args != request.end() && args->is_object()) parsed.args = std::move(*args);
  return parsed;
}

// `value_json` must already be valid JSON, as nothing checks it: id 7 with `true` gives
// `{"id":7,"ok":true,"value":true}`.
std::string relay_answer(const nlohmann::json& id, std::string_view value_json) {
  std::string answer = R"({"id":)" + id.dump() + R"(,"ok":true,"value":)";
  answer.append(value_json);
  answer.push_back('}');
  return answer;
}

std::string relay_failure(const nlohmann::json& id, std::string_view message) {
  return nlohmann::json{{"id", id}, {"ok", false}, {"error", std::string(message)}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace velkora::platform
