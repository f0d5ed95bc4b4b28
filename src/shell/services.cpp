#include "shell/services.hpp"

#include <memory>
#include <string>

#include "platform/deep_link.hpp"
#include "platform/process_control.hpp"
#include "platform/single_instance.hpp"
#include "shell/activation.hpp"
#include "shell/update_policy.hpp"
#include "updater/updater.hpp"

namespace velkora::shell {
namespace {

// A facility whose callers use it directly and of which pages may call nothing (the permission table grants
// none of its commands): it keeps its place in the start-up order and has nothing to start.
class ReservedService final : public platform::Service {
 public:
  explicit ReservedService(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  Status initialize(platform::Application&) override { return {}; }

 private:
  std::string name_;
};

}  // namespace

void register_services(platform::ApplicationBuilder& builder) {
  builder.plugin(std::make_unique<platform::SingleInstance>(handle_second_launch))
      .plugin(std::make_unique<platform::DeepLink>())
      .plugin(std::make_unique<ReservedService>("dialog"))
      .plugin(std::make_unique<platform::ProcessControl>())
      .plugin(std::make_unique<ReservedService>("stronghold"))
      .plugin(std::make_unique<updater::Updater>(is_newer_release));
}

}  // namespace velkora::shell
