#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bridge/command_table.hpp"
#include "platform/bridge/invocation.hpp"

namespace velkora::platform {

class Application;
class WebView;

// A native resource handed to a page by number; the page releases it with "plugin:resources|close".
class ResourceTable {
 public:
  std::uint32_t add(std::shared_ptr<void> resource);
  std::shared_ptr<void> get(std::uint32_t rid) const;
  bool close(std::uint32_t rid);

 private:
  mutable std::mutex mutex_;
  std::uint32_t next_ = 1;
  std::map<std::uint32_t, std::shared_ptr<void>> resources_;
};

// The native end of a page's Channel: numbered messages, then the end marker. Usable from any thread.
class Channel {
 public:
  // Parses the "__CHANNEL__:<id>" text a page sends for a Channel argument.
  static std::shared_ptr<Channel> from_argument(Application& app, std::string window_label,
                                                const nlohmann::json& value);
  void send(nlohmann::json message);
  void close();

 private:
  Channel(Application& app, std::string window_label, std::uint64_t callback_id)
      : app_(app), window_label_(std::move(window_label)), callback_id_(callback_id) {}
  void deliver(nlohmann::json packet);

  Application& app_;
  std::string window_label_;
  std::uint64_t callback_id_;
  std::mutex mutex_;
  std::uint64_t next_index_ = 0;
  bool closed_ = false;
};

// The invoke bridge between pages and native commands: every call is checked against the access-control
// authority, then answered by the handler of its family or, for a bare key, by the application's handler.
class Bridge {
 public:
  explicit Bridge(Application& app);

  void set_application_handler(CommandHandler handler);
  void register_family(std::string family, CommandHandler handler);

  // A page starts loading: its event listeners go with the old document.
  void page_started(const WebView& view);

  // Events to pages: to every web view, or to the one in the window with this label.
  void emit(std::string_view event, const nlohmann::json& payload);
  void emit_to(std::string_view window_label, std::string_view event, const nlohmann::json& payload);

  ResourceTable& resources() { return resources_; }

  // Runs one call that arrived from a page (exposed for the tests of the bridge's routing); false when the
  // access check refused it.
  bool dispatch(Invocation call, bool is_local);

  // The commands that the bridge's own tables of the "event" and "resources" families answer.
  static std::vector<std::string_view> command_names(std::string_view family);

 private:
  struct Listener {
    std::string window_label;
    std::string event;
    std::uint64_t event_id;
    std::uint64_t handler;
  };
  using Command = NamedCommand<void (Bridge::*)(Invocation&)>;
  static std::span<const Command> event_commands();
  static std::span<const Command> resources_commands();
  bool run_listed(std::span<const Command> table, Invocation& call);
  void listen(Invocation& call);
  void unlisten(Invocation& call);
  void emit_command(Invocation& call);
  void close_resource(Invocation& call);
  void emit_where(std::string_view event, const nlohmann::json& payload, std::string_view only_label);

  Application& app_;
  CommandHandler application_handler_;
  std::map<std::string, CommandHandler, std::less<>> families_;
  ResourceTable resources_;
  std::mutex listeners_mutex_;
  std::vector<Listener> listeners_;
  std::uint64_t next_event_id_ = 1;
};

// Runs a page callback (registered with transformCallback) in the web view of the window with this label.
void run_page_callback(Application& app, std::string_view window_label, std::uint64_t callback_id,
                       const nlohmann::json& payload);

}  // namespace velkora::platform
