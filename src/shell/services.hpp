#pragma once

#include "platform/application.hpp"

namespace velkora::shell {

// The platform services of the shell and the sign-in subsystem, in their fixed order.
void register_services(platform::ApplicationBuilder& builder);

}  // namespace velkora::shell
