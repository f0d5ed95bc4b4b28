#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace velkora::platform {

// A page's call as the relay hands it over: the JSON text the page wrote, `{"id": <number>, "cmd": <text>,
// "args": <object>}`. The relay forwards the text unread, so the shape is checked here.
struct RelayRequest {
  nlohmann::json id;  // handed back unchanged in the answer
  std::string command;
  nlohmann::json args = nlohmann::json::object();
};

// Nothing when the text is not a call: no number id or no command text (the page would not wait for it).
std::optional<RelayRequest> parse_relay_request(std::string_view text);

// The answer the relay hands back to the page as it stands: `{"id", "ok": true, "value"}` with `value_json`
// spliced in unchanged (so the value's member order is kept), or `{"id", "ok": false, "error"}`.
std::string relay_answer(const nlohmann::json& id, std::string_view value_json);
std::string relay_failure(const nlohmann::json& id, std::string_view message);

}  // namespace velkora::platform
