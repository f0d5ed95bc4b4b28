#pragma once

#include <string_view>
#include <vector>

#include "platform/application.hpp"

namespace velkora::platform {

// Process control for pages: "plugin:process|exit" ends the program, "plugin:process|restart" starts a new
// copy (the executable recorded at start-up, so also after an update replaced it) and ends this one once the
// copy has taken over as the running instance; when it does not, the command fails and this one goes on.
class ProcessControl final : public Service {
 public:
  std::string_view name() const override { return "process"; }
  Status initialize(Application& app) override;
  // The commands of the family's table.
  static std::vector<std::string_view> command_names();
};

}  // namespace velkora::platform
