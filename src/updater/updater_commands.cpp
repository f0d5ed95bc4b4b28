/*
 * Answers a page's calls to look for an update and to install one. A check stores the update it
 * finds in the application's resource table and sends the page its number; the page passes that
 * number back to have the update installed. Arguments are checked at once, while the network and
 * disk work runs in a task that answers through a copied responder. Tasks capture this, so the
 * object must outlive them.
 */
#include "updater/updater_commands.hpp"

#include <string>
#include <string_view>

#include "updater/rfc3339.hpp"

namespace velkora::updater {
namespace {

constexpr std::string_view kCommandPrefix = "plugin:updater|";

nlohmann::json optional_json(const auto& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

std::string invalid_argument(std::string_view name, std::string_view expected) {
  return "invalid args `" + std::string(name) + "` for command `download_and_install`: expected " +
         std::string(expected);
}

// A resource number: a whole number from 0 to 2^32 - 1.
std::optional<std::uint32_t> resource_id(const nlohmann::json& value) {
  // The JSON library keeps parsed non-negative integers as unsigned, but a value built from a
  // signed integer as signed, so both forms are tried. 4294967295 passes, 4294967296 fails both
  // ranges, and 3.0 is a float and fits neither.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= UINT32_MAX) {
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
  }
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
      value.get<std::int64_t>() <= UINT32_MAX) {
    return static_cast<std::uint32_t>(value.get<std::int64_t>());
  }
  return std::nullopt;
}

}  // namespace

nlohmann::json update_metadata(std::uint32_t rid, const UpdateRecord& update) {
  std::optional<std::string> date;
  if (update.date) date = format_rfc3339(*update.date);
  // An absent date or body is still sent, as null.
  return {{"rid", rid},
          {"currentVersion", update.current_version.to_string()},
          {"version", update.version.to_string()},
          {"date", optional_json(date)},
          {"body", optional_json(update.notes)},
          {"rawJson", update.raw_json}};
}

std::span<const UpdaterCommands::Command> UpdaterCommands::commands() {
  static constexpr Command kCommands[] = {
      {"check", &UpdaterCommands::check},
      {"download_and_install", &UpdaterCommands::download_and_install},
  };
  return kCommands;
}

bool UpdaterCommands::handle(platform::Invocation& call) {
  if (!call.command.starts_with(kCommandPrefix)) return false;
  const Command* command = platform::find_command(commands(), call.command);
  if (command == nullptr) return false;
  (this->*command->handle)(call);
  return true;
}

std::vector<std::string_view> UpdaterCommands::command_names() { return platform::command_names(commands()); }

void UpdaterCommands::check(platform::Invocation& call) {
  host_.run_task([this, responder = call.responder] {
    auto found = engine_->check();
    if (!found) {
      responder->reject(found.error());
      return;
    }
    // Finding no update is a success too and is answered with null.
    if (!found.value()) {
      responder->resolve(nullptr);
      return;
    }
    auto update = std::make_shared<UpdateRecord>(std::move(*found.value()));
    responder->resolve(update_metadata(keep(update), *update));
  });
}

void UpdaterCommands::download_and_install(platform::Invocation& call) {
  const auto rid_argument = call.args.find("rid");
  const auto rid = rid_argument == call.args.end() ? std::nullopt : resource_id(*rid_argument);
  if (!rid) {
    call.responder->reject(invalid_argument("rid", "a resource id"));
    return;
  }
  const auto on_event = call.args.find("onEvent");
  auto channel = on_event == call.args.end() ? std::nullopt : host_.open_channel(call, *on_event);
  if (!channel) {
    call.responder->reject(invalid_argument("onEvent", "a channel"));
    return;
  }
  // The task below takes over this strong reference, so the update stays alive through the
  // download even if the page drops its resource.
  auto update = find(*rid);
  if (!update) {
    call.responder->reject("resource id " + std::to_string(*rid) + " is invalid");
    return;
  }
  host_.run_task(
      [this, responder = call.responder, channel = std::move(*channel), update = std::move(update)] {
        // The callbacks refer to the task's own channel, so they must not be called once
        // download_and_install has returned.
        DownloadEvents events;
        events.started = [&](std::optional<std::uint64_t> length) {
          channel.send({{"event", "Started"}, {"data", {{"contentLength", optional_json(length)}}}});
        };
        events.chunk = [&](std::size_t length) {
          channel.send({{"event", "Progress"}, {"data", {{"chunkLength", length}}}});
        };
        events.finished = [&] { channel.send({{"event", "Finished"}}); };
        const Status installed = engine_->download_and_install(*update, events);
        // The channel is closed on success and failure alike, and before the call is answered.
        channel.close();
        if (installed) {
          responder->resolve(nullptr);
        } else {
          responder->reject(installed.error());
        }
      });
}

std::uint32_t UpdaterCommands::keep(std::shared_ptr<UpdateRecord> update) {
  const std::lock_guard lock(mutex_);
  // The map holds weak references and the resource table the update itself. Entries whose update
  // is gone are dropped here, so the map does not grow with every check.
  std::erase_if(updates_, [](const auto& entry) { return entry.second.expired(); });
  const std::uint32_t rid = host_.resources.add(update);
  updates_.emplace(rid, update);
  return rid;
}

std::shared_ptr<UpdateRecord> UpdaterCommands::find(std::uint32_t rid) {
  const std::lock_guard lock(mutex_);
  // The cast below is unchecked, so only a number from keep() may reach it.
  if (!updates_.contains(rid)) return nullptr;
  // Resource numbers are never reused, so a number this family gave out still names an update if it exists.
  return std::static_pointer_cast<UpdateRecord>(host_.resources.get(rid));
}

}  // namespace velkora::updater
