/*
 * Turns links that arrive as program arguments into a bridge event and calls to subscribers, and
 * writes or removes the desktop entry that brings such links here. initialize must run first: it
 * sets the application pointer and the schemes, and filters this process's own arguments. A later
 * launch's arguments pass the same filter in handle_arguments and go on to deliver. Both routes
 * end on the main thread; the mutex guards just the subscriber list.
 */
#include "platform/deep_link.hpp"

#include <glib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "base/bytes.hpp"
#include "base/file_write.hpp"
#include "base/log.hpp"
#include "base/os_error.hpp"
#include "base/utf8.hpp"
#include "os/data_dir.hpp"
#include "os/process.hpp"
#include "platform/main_thread.hpp"
#include "url/url.hpp"

namespace velkora::platform {
namespace {

constexpr std::string_view kMimePrefix = "x-scheme-handler/";

// Capitals are refused, not folded: "web+app" passes, "Web" and "1web" do not. The empty check
// comes first because front() needs a character.
bool is_lower_url_scheme(std::string_view scheme) {
  if (scheme.empty() || scheme.front() < 'a' || scheme.front() > 'z') return false;
  return std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  });
}

// Desktop entry values are UTF-8 without control characters.
bool fits_entry_value(std::string_view text) {
  return base::is_utf8(text) && std::none_of(text.begin(), text.end(), [](char c) {
           return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
         });
}

// The value escape of desktop entries: a backslash is written twice.
std::string escape_value(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// One argument of an Exec line, quoted when it holds a reserved character: inside the quotes `"`, "`", "$"
// and "\" take a backslash.
std::string quote_exec_argument(std::string_view argument) {
  if (argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string_view::npos) {
    return std::string(argument);
  }
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::vector<std::string> configured_schemes(const nlohmann::json& plugins) {
  std::vector<std::string> schemes;
  // value() with a JSON pointer throws on anything but an object, so a null configuration has to
  // leave here. A path that does not resolve gives the empty array.
  if (!plugins.is_object()) return schemes;
  const auto schemes_json =
      plugins.value(nlohmann::json::json_pointer("/deep-link/desktop/schemes"), nlohmann::json::array());
  if (!schemes_json.is_array()) return schemes;
  for (const auto& scheme : schemes_json) {
    if (scheme.is_string()) schemes.push_back(scheme.get<std::string>());
  }
  return schemes;
}

}  // namespace

std::vector<std::string> opened_urls(const std::vector<std::string>& args,
                                     const std::vector<std::string>& schemes) {
  std::vector<std::string> urls;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const auto parsed = url::parse(args[i]);
    if (parsed && std::find(schemes.begin(), schemes.end(), parsed->scheme()) != schemes.end()) {
      // The parser's spelling of the link is passed on, not the raw argument, and repeated links
      // stay repeated.
      urls.push_back(parsed->href());
    }
  }
  return urls;
}

Result<std::string> url_handler_entry(const std::filesystem::path& executable, std::string_view name,
                                      const std::vector<std::string>& schemes) {
  const std::string program = executable.string();
  // A "%" starts a field code, and "%%" inside quotes is undefined: such a path has no safe spelling.
  if (!fits_entry_value(program) || program.find('%') != std::string::npos) {
    return make_error("the program path cannot be written to a desktop entry");
  }
  if (!fits_entry_value(name)) return make_error("the program name cannot be written to a desktop entry");
  std::string mime_types;
  for (const std::string& scheme : schemes) {
    // One bad scheme fails the whole entry. A scheme that passes holds no ";" or line break, so it
    // cannot split the list or add a line.
    if (!is_lower_url_scheme(scheme)) return make_error("not a URL scheme: " + scheme);
    mime_types += std::string(kMimePrefix) + scheme + ";";
  }
  // Exec is quoted first and escaped second: /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b",
  // which a reader undoes in reverse order. The %u stays outside the quotes so that it is still
  // read as the field code for the link.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         escape_value(name) +
         "\n"
         "Exec=" +
         escape_value(quote_exec_argument(program)) +
         " %u\n"
         "MimeType=" +
         mime_types +
         "\n"
         "NoDisplay=true\n"
         "Terminal=false\n";
}

Status DeepLink::initialize(Application& app) {
  app_ = &app;
  schemes_ = configured_schemes(app.context().config.plugins);
  start_urls_ = opened_urls(os::program_arguments(), schemes_);
  if (!start_urls_.empty())
    base::debug_log("deep link: started with " + std::to_string(start_urls_.size()) + " URL(s)");
  return {};
}

// The suffix keeps this file apart from the identifier plus ".desktop" that installation_entry
// looks for, so the entry written here is not mistaken for an installation.
std::string DeepLink::handler_file_name() const {
  return app_->context().config.identifier + ".url-handler.desktop";
}

std::optional<std::filesystem::path> DeepLink::installation_entry() const {
  const std::string name = app_->context().config.identifier + ".desktop";
  std::vector<std::filesystem::path> folders{g_get_user_data_dir()};
  for (const gchar* const* dir = g_get_system_data_dirs(); *dir != nullptr; ++dir) folders.emplace_back(*dir);
  for (const auto& folder : folders) {
    // With an error code the check does not throw, and a folder that cannot be examined counts as
    // having no entry.
    std::error_code error;
    const auto entry = folder / "applications" / name;
    if (std::filesystem::is_regular_file(entry, error)) return entry;
  }
  return std::nullopt;
}

Status DeepLink::unregister_schemes() {
  VELKORA_ASSIGN_OR_RETURN(auto folder, os::app_local_data_dir("applications"));
  std::error_code error;
  const auto path = folder / handler_file_name();
  // A file that is not there makes remove return false without an error, so unregistering twice
  // succeeds.
  if (std::filesystem::remove(path, error)) base::debug_log("deep link: removed " + path.string());
  if (error)
    return make_error(ErrorKind::system,
                      "cannot remove " + path.string() + ": " + base::os_error_text(error));
  return {};
}

Status DeepLink::register_schemes() {
  if (schemes_.empty()) return {};
  VELKORA_ASSIGN_OR_RETURN(auto executable, os::executable_path());
  std::error_code error;
  // The text is built before the folder is created, so a refused path or scheme leaves no entry
  // behind.
  VELKORA_ASSIGN_OR_RETURN(auto entry,
                           url_handler_entry(executable, app_->context().config.product_name, schemes_));
  // The user's own applications folder, $XDG_DATA_HOME/applications.
  VELKORA_ASSIGN_OR_RETURN(auto folder, os::app_local_data_dir("applications"));
  std::filesystem::create_directories(folder, error);
  if (error)
    return make_error(ErrorKind::system,
                      "cannot create " + folder.string() + ": " + base::os_error_text(error));
  const std::string file_name = handler_file_name();
  const std::filesystem::path path = folder / file_name;
  if (!base::write_file(path, base::bytes_of(entry), 0666)) {
    return make_error("cannot write " + path.string());
  }

  // The command names the entry by file name, not by path, so the file must already be in the
  // applications folder.
  std::vector<std::string> command{"xdg-mime", "default", file_name};
  for (const std::string& scheme : schemes_) command.push_back(std::string(kMimePrefix) + scheme);
  // The task owns its command and captures nothing of this object, so it does not depend on the
  // object's lifetime.
  app_->tasks().spawn([command = std::move(command)] {
    const auto status = os::run_program(command);
    if (!status || status.value() != 0)
      base::debug_log("deep link: xdg-mime did not make the entry the default handler");
  });
  return {};
}

void DeepLink::on_open_url(Subscriber subscriber) {
  {
    std::lock_guard lock(mutex_);
    subscribers_.push_back(subscriber);
  }
  // Read without the lock because only initialize writes this list; initialize has to be finished
  // before subscribers arrive.
  if (start_urls_.empty()) return;
  run_on_main([subscriber = std::move(subscriber), urls = start_urls_] { subscriber(urls); });
}

void DeepLink::handle_arguments(const std::vector<std::string>& args) {
  if (auto urls = opened_urls(args, schemes_); !urls.empty()) deliver(std::move(urls));
}

void DeepLink::deliver(std::vector<std::string> urls) {
  base::debug_log("deep link: " + std::to_string(urls.size()) + " opened URL(s)");
  std::vector<Subscriber> subscribers;
  {
    // Copying the list lets subscribers run without the lock, so one may call on_open_url from its
    // callback without blocking on this mutex. A subscriber added after the copy misses these
    // links.
    std::lock_guard lock(mutex_);
    subscribers = subscribers_;
  }
  // The task owns the links and subscribers but only refers to the bridge, which has to exist
  // until the task has run.
  run_on_main([&bridge = app_->bridge(), subscribers = std::move(subscribers), urls = std::move(urls)] {
    bridge.emit(kOpenedUrlEvent, nlohmann::json(urls));
    for (const Subscriber& subscriber : subscribers) subscriber(urls);
  });
}

}  // namespace velkora::platform
