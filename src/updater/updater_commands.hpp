#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bridge/bridge.hpp"
#include "platform/bridge/command_table.hpp"
#include "updater/update_engine.hpp"

namespace velkora::updater {

// The sending end of a page's progress channel.
struct ProgressChannel {
  std::function<void(nlohmann::json message)> send;
  std::function<void()> close;
};

// What the page commands need of the application.
struct CommandHost {
  platform::ResourceTable& resources;
  std::function<void(std::function<void()>)> run_task;
  // The channel a call names in an argument; nothing when the argument is not a channel.
  std::function<std::optional<ProgressChannel>(const platform::Invocation& call,
                                               const nlohmann::json& argument)>
      open_channel;
};

// What a check answers the page about a found update, `rid` being its handle.
nlohmann::json update_metadata(std::uint32_t rid, const UpdateRecord& update);

// The "updater" command family: `check` and `download_and_install`, each answered from a task.
class UpdaterCommands {
 public:
  UpdaterCommands(std::unique_ptr<UpdateEngine> engine, CommandHost host)
      : engine_(std::move(engine)), host_(std::move(host)) {}

  // False for a command the family does not have.
  bool handle(platform::Invocation& call);
  // The commands of the family's table.
  static std::vector<std::string_view> command_names();

 private:
  using Command = platform::NamedCommand<void (UpdaterCommands::*)(platform::Invocation&)>;
  static std::span<const Command> commands();

  void check(platform::Invocation& call);
  void download_and_install(platform::Invocation& call);
  std::uint32_t keep(std::shared_ptr<UpdateRecord> update);
  std::shared_ptr<UpdateRecord> find(std::uint32_t rid);

  std::unique_ptr<UpdateEngine> engine_;
  CommandHost host_;
  std::mutex mutex_;
  // The handles this family gave out: a page may name any resource, but only these are updates.
  std::map<std::uint32_t, std::weak_ptr<UpdateRecord>> updates_;
};

}  // namespace velkora::updater
