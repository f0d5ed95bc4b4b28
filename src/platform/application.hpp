#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "base/task_pool.hpp"
#include "platform/bridge/bridge.hpp"
#include "platform/context.hpp"
#include "platform/shared_state.hpp"
#include "platform/window.hpp"

namespace velkora::platform {

class Application;

// A platform service. Services initialise in registration order once the event loop exists; a failure stops
// start-up. `shutdown` runs when the event loop has ended, in reverse order.
class Service {
 public:
  virtual ~Service() = default;
  virtual std::string_view name() const = 0;
  virtual Status initialize(Application& app) = 0;
  virtual void shutdown(Application&) {}
};

using PageLoadHook = std::function<void(WebView&, const PageLoadEvent&)>;
using SetupStep = std::function<Status(Application&)>;

class Application {
 public:
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  const AppContext& context() const { return context_; }
  SharedState& state() { return state_; }
  base::TaskPool& tasks() { return tasks_; }
  Bridge& bridge() { return bridge_; }
  Window* window(std::string_view label);
  std::vector<Window*> windows();
  Result<std::filesystem::path> app_local_data_dir() const;
  // Closes the windows, each after its page agreed; the event loop ends with the last one and `run` then
  // returns normally.
  void quit();
  // Ends the process at once with `status` after the services have shut down.
  [[noreturn]] void exit(int status);

  template <class T>
  T* service() {
    for (auto& service : services_) {
      if (auto* typed = dynamic_cast<T*>(service.get())) return typed;
    }
    return nullptr;
  }

 private:
  friend class ApplicationBuilder;
  explicit Application(AppContext context);
  Status start(const PageLoadHook& hook, const SetupStep& setup);
  void create_windows(const PageLoadHook& hook);
  void shutdown_services();

  AppContext context_;
  SharedState state_;
  std::vector<std::unique_ptr<Service>> services_;
  std::map<std::string, std::unique_ptr<Window>, std::less<>> windows_;
  // The web engine's context that every window's view shares.
  struct Native;
  std::unique_ptr<Native> native_;
  Bridge bridge_{*this};
  PageLoadHook page_load_hook_;
  OutsideLinkOpener open_outside_;
  bool windows_created_ = false;
  base::TaskPool tasks_;  // last member: its destructor joins the workers before anything they use goes away
};

// Collects the services and hooks, then runs the application on the main thread.
class ApplicationBuilder {
 public:
  ApplicationBuilder& plugin(std::unique_ptr<Service> service);
  // Answers the application's own commands (bare keys); false leaves the call to "not found".
  ApplicationBuilder& invoke_handler(CommandHandler handler);
  ApplicationBuilder& on_page_load(PageLoadHook hook);
  // Opens the outside links that a person follows in a window's page (called on the main thread).
  ApplicationBuilder& open_outside_links(OutsideLinkOpener opener);
  ApplicationBuilder& setup(SetupStep step);

  // Runs the event loop until the user quits. Errors: the framework could not start (no display, a service
  // failed to initialise). A failed set-up step is fatal and never returns.
  Status run(AppContext context);

 private:
  std::vector<std::unique_ptr<Service>> services_;
  CommandHandler invoke_handler_;
  PageLoadHook page_load_hook_;
  OutsideLinkOpener open_outside_;
  SetupStep setup_;
};

// Prints a fatal start-up message to standard error and ends the process with a failure status.
[[noreturn]] void fatal(std::string_view message);

}  // namespace velkora::platform
