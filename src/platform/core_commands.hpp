#pragma once

namespace velkora::platform {

class Application;

// The framework's own command families that pages use: window queries and dragging, and app facts.
void register_core_commands(Application& app);

}  // namespace velkora::platform
