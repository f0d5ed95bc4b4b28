#pragma once

#include <memory>
#include <string_view>

#include "platform/application.hpp"
#include "updater/update_check.hpp"
#include "updater/updater_commands.hpp"

namespace velkora::updater {

// The updater service: reads its settings from the "updater" plugin section and answers the pages' "updater"
// commands, deciding with `is_newer` whether a release is an update.
class Updater final : public platform::Service {
 public:
  explicit Updater(VersionComparator is_newer) : is_newer_(std::move(is_newer)) {}

  std::string_view name() const override { return "updater"; }
  // Errors: settings that do not read (an endpoint that is not HTTPS), no path to this program.
  Status initialize(platform::Application& app) override;

 private:
  VersionComparator is_newer_;
  std::unique_ptr<UpdaterCommands> commands_;
};

}  // namespace velkora::updater
