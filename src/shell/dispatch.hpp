#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/bridge/invocation.hpp"

namespace velkora::shell {

// The seven application commands: converts the arguments, runs the body on this thread or on the task pool,
// and answers. False: not one of the seven (the bridge then answers "Command <name> not found").
bool dispatch_command(platform::Invocation& call);

// The names of the seven, as the table of dispatch_command holds them.
std::vector<std::string_view> application_command_names();

// Argument conversion of one call, with the bridge's invalid-argument texts.
Result<std::string> required_text(const nlohmann::json& args, const char* key, const char* command);
Result<std::optional<std::string>> optional_text(const nlohmann::json& args, const char* key,
                                                 const char* command);

}  // namespace velkora::shell
