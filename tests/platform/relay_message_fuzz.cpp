// Fuzz target: any text a page hands the relay is either no call or a call whose answer, success or failure,
// is one JSON object that carries the call's id back unchanged; the command key always splits cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/acl/command_key.hpp"
#include "platform/bridge/relay_message.hpp"

namespace {

void require(bool condition, const char* what, std::string_view input) {
  if (condition) return;
  std::fprintf(stderr, "%s: <%.*s>\n", what, static_cast<int>(input.size()), input.data());
  std::abort();
}

void check_answer(const std::string& answer, const nlohmann::json& id, bool ok, std::string_view input) {
  const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
  require(parsed.is_object(), "answer is not a JSON object", input);
  require(parsed.value("id", nlohmann::json()) == id, "answer does not carry the call's id", input);
  require(parsed.value("ok", !ok) == ok, "answer's outcome differs", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto request = velkora::platform::parse_relay_request(input);
  if (!request) return 0;
  require(request->id.is_number(), "call id is not a number", input);
  require(request->args.is_object(), "call arguments are not an object", input);

  const auto key = velkora::platform::parse_command_key(request->command);
  if (key.family) {
    require(request->command == "plugin:" + std::string(*key.family) + "|" + std::string(key.command) ||
                request->command == "plugin:" + std::string(*key.family),
            "command key does not split into its parts", input);
  } else {
    require(key.command == request->command, "application command is not the whole key", input);
  }

  check_answer(velkora::platform::relay_answer(request->id, request->args.dump()), request->id, true, input);
  // The command name stands in for an error text of any bytes, as a failing command may quote it.
  check_answer(velkora::platform::relay_failure(request->id, request->command), request->id, false, input);
  return 0;
}
