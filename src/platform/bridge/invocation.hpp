#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace velkora::platform {

class Application;
class WebView;

// Delivers the one answer of a call to the calling page: a JSON value or an error text. Safe to use from any
// thread; the answer is handed to the page on the main thread. Later answers are ignored.
class Responder {
 public:
  // `text`: the answer as JSON text when `ok`, else the error message.
  using Deliver = std::function<void(bool ok, std::string text)>;
  Responder(std::string command, Deliver deliver)
      : command_(std::move(command)), deliver_(std::move(deliver)) {}
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  // A call dropped without an answer still gets one, so the page's promise never hangs.
  ~Responder();

  void resolve(const nlohmann::json& value);
  // Keeps the members in the order they were built, for answers whose member order is part of their form.
  void resolve_ordered(const nlohmann::ordered_json& value);
  void reject(std::string message);
  bool answered() const { return answered_.load(); }

 private:
  bool claim();

  std::string command_;
  Deliver deliver_;
  std::atomic<bool> answered_{false};
};

// One call of a native command from a page.
struct Invocation {
  std::string command;  // the command key: a bare name or "plugin:<family>|<command>"
  nlohmann::json args = nlohmann::json::object();
  std::shared_ptr<Responder> responder;
  Application* app = nullptr;
  std::string window_label;
};

// Answers a call or reports that it does not know the command (false: the bridge answers "not found").
using CommandHandler = std::function<bool(Invocation& call)>;

}  // namespace velkora::platform
