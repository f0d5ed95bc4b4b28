#pragma once

#include <string_view>
#include <vector>

namespace velkora::platform {

class Application;

// The framework's own command families that pages use: window queries and dragging, and app facts.
void register_core_commands(Application& app);

// The commands that the tables of the "window" and "app" families answer.
std::vector<std::string_view> core_command_names(std::string_view family);

}  // namespace velkora::platform
