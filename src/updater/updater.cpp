/*
 * Wires the updater into the application at start-up. Settings, program path and version form the
 * engine, the engine goes into the commands object, and the bridge calls that object for the
 * "updater" family. Unreadable settings or an unknown program path make initialize fail, but a
 * restore that cannot be finished is only logged.
 */
#include "updater/updater.hpp"

#include <filesystem>
#include <system_error>

#include "base/log.hpp"
#include "os/process.hpp"
#include "platform/process_control.hpp"
#include "updater/previous_release.hpp"

namespace velkora::updater {
namespace {

std::optional<ProgressChannel> open_page_channel(platform::Application& app, const platform::Invocation& call,
                                                 const nlohmann::json& argument) {
  auto channel = platform::Channel::from_argument(app, call.window_label, argument);
  if (!channel) return std::nullopt;
  // Both functions hold the channel by value, because a download task uses them after the call
  // that opened it has returned.
  return ProgressChannel{[channel](nlohmann::json message) { channel->send(std::move(message)); },
                         [channel] { channel->close(); }};
}

}  // namespace

Status Updater::initialize(platform::Application& app) {
  const auto& plugins = app.context().config.plugins;
  // A missing section is passed on as JSON null, which the reader refuses as not an object.
  VELKORA_ASSIGN_OR_RETURN(
      auto settings,
      read_updater_settings(plugins.contains("updater") ? plugins.at("updater") : nlohmann::json()));
  VELKORA_ASSIGN_OR_RETURN(auto executable, os::executable_path());

  UpdateCheck check{std::move(settings), app.context().package.version, this_build_target(), is_newer_};
  const std::filesystem::path app_dir = installed_app_dir(executable);
  if (Status finished = finish_restore(app_dir); !finished) {
    base::debug_log("updater: an earlier restore is left unfinished: " + finished.error());
  }
  auto engine = std::make_unique<UpdateEngine>(std::move(check), app_dir,
                                               UpdateEngine::Io{net::create_http_client, run_with_pkexec});
  // The callback keeps a raw pointer, taken before the engine is moved below. Moving the
  // unique_ptr leaves the engine in place, so the pointer holds as long as commands_ does.
  if (auto* process = app.service<platform::ProcessControl>()) {
    // The installation goes back to the program that goes on running; only what this process installed.
    process->on_failed_start([engine = engine.get()]() -> Status {
      // Taking the flag also clears it, so a later failed start restores nothing unless another
      // installation came between.
      if (!engine->take_installed()) return {};
      if (Status restored = restore_previous(engine->app_dir()); !restored) {
        return make_error("the previous version could not be put back: " + restored.error());
      }
      return {};
    });
  }
  CommandHost host{app.bridge().resources(),
                   [&app](std::function<void()> task) { app.tasks().spawn(std::move(task)); },
                   [&app](const platform::Invocation& call, const nlohmann::json& argument) {
                     return open_page_channel(app, call, argument);
                   }};
  commands_ = std::make_unique<UpdaterCommands>(std::move(engine), std::move(host));
  // commands_ is set first, since the handler uses it without a null check.
  app.bridge().register_family("updater",
                               [this](platform::Invocation& call) { return commands_->handle(call); });
  return {};
}

}  // namespace velkora::updater
