#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/application.hpp"

namespace velkora::platform {

inline constexpr std::string_view kOpenedUrlEvent = "deep-link://new-url";

// The links among a launch's arguments (the program path first, never a link): every argument that parses
// as a URL whose scheme is one of `schemes`, in order.
std::vector<std::string> opened_urls(const std::vector<std::string>& args,
                                     const std::vector<std::string>& schemes);

// The desktop entry that makes this program the handler of `schemes`: the system opens a link by starting
// `executable` with the link as its one argument. Errors: a scheme that is not a URL scheme, an executable
// path with control characters.
Result<std::string> url_handler_entry(const std::filesystem::path& executable, std::string_view name,
                                      const std::vector<std::string>& schemes);

// The link service. The system opens a link of the program's scheme by starting the program with the link
// as an argument; that start is either the first instance (the links are among its own arguments) or a
// second launch, whose arguments reach the first instance through the single-instance socket.
class DeepLink final : public Service {
 public:
  using Subscriber = std::function<void(const std::vector<std::string>& urls)>;

  std::string_view name() const override { return "deep-link"; }
  Status initialize(Application& app) override;

  const std::vector<std::string>& schemes() const { return schemes_; }
  // Writes the desktop entry for the configured schemes into the user's applications folder and makes it
  // their default handler (xdg-mime, on a pool task whose outcome is only noted for debugging).
  Status register_schemes();
  // Removes the entry `register_schemes` wrote, if any, so that an installation's entry is the one handler.
  Status unregister_schemes();
  // The desktop entry of an installation of this program in the user's or the system's applications
  // folders ($XDG_DATA_HOME, $XDG_DATA_DIRS), if there is one.
  std::optional<std::filesystem::path> installation_entry() const;
  // Subscribers run on the main thread. Links this process was started with go to each new subscriber.
  void on_open_url(Subscriber subscriber);
  // A second launch's arguments; any thread.
  void handle_arguments(const std::vector<std::string>& args);

 private:
  void deliver(std::vector<std::string> urls);
  std::string handler_file_name() const;

  Application* app_ = nullptr;
  std::vector<std::string> schemes_;
  std::vector<std::string> start_urls_;
  std::mutex mutex_;
  std::vector<Subscriber> subscribers_;
};

}  // namespace velkora::platform
