/*
 * Registers the application's services with the builder as one chain, from single-instance
 * handling to the updater. The launch handler and the release comparison are passed in as
 * functions, which keeps those decisions outside the platform classes.
 */
#include "lib/services.hpp"

#include <memory>
#include <string>

#include "lib/activation.hpp"
#include "lib/update_policy.hpp"
#include "platform/deep_link.hpp"
#include "platform/single_instance.hpp"
#include "platform/updater/updater.hpp"

namespace velkora::lib {
namespace {

// Holds a service's slot in the start-up order until the service itself is built.
class ReservedService final : public platform::Service {
 public:
  explicit ReservedService(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  // Reports success without touching the application, so a reserved slot does not hold up
  // start-up.
  Status initialize(platform::Application&) override { return {}; }

 private:
  std::string name_;
};

}  // namespace

void register_services(platform::ApplicationBuilder& builder) {
  // The order of these calls is the order of registration, so a service that replaces a reserved
  // one belongs in the same place.
  builder.plugin(std::make_unique<platform::SingleInstance>(handle_second_launch))
      .plugin(std::make_unique<platform::DeepLink>())
      .plugin(std::make_unique<ReservedService>("dialog"))
      .plugin(std::make_unique<ReservedService>("process"))
      .plugin(std::make_unique<ReservedService>("stronghold"))
      .plugin(std::make_unique<updater::Updater>(is_newer_release));
}

}  // namespace velkora::lib
