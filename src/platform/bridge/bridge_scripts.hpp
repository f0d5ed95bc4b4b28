#pragma once

namespace velkora::platform {

// The isolated world that alone can reach the native message handler; page scripts and frames cannot.
inline constexpr const char* kBridgeWorld = "velkora";
inline constexpr const char* kBridgeHandler = "bridge";

// Runs in the isolated world of the top frame: relays the page's calls to the handler and the answers back.
extern const char* const kBridgeRelayScript;
// Runs in the page world of the top frame: defines window.__VELKORA_INTERNALS__.
extern const char* const kBridgePageScript;

}  // namespace velkora::platform
