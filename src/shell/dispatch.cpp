#include "shell/dispatch.hpp"

#include <functional>
#include <string_view>

#include "auth/auth_services.hpp"
#include "auth/auth_state.hpp"
#include "auth/authorization_headers.hpp"
#include "auth/session_refresh.hpp"
#include "auth/session_status.hpp"
#include "auth/sign_in_attempt.hpp"
#include "auth/sign_out.hpp"
#include "platform/application.hpp"
#include "platform/dialog.hpp"
#include "shell/export_saving.hpp"
#include "shell/external_links.hpp"

namespace velkora::shell {
namespace {

using Json = nlohmann::json;
// Answers keep their members in the order their records define.
using AnswerJson = nlohmann::ordered_json;
using Body = std::function<Result<AnswerJson>()>;

// How the JSON reader names a value of the wrong type.
std::string describe_unexpected(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case Json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

std::string invalid_args(const char* key, const char* command, const std::string& reason) {
  return std::string("invalid args `") + key + "` for command `" + command + "`: " + reason;
}

Result<auth::DesktopAuthState*> auth_state(platform::Invocation& call, const char* command) {
  auto* state = call.app == nullptr ? nullptr : call.app->state().get<auth::DesktopAuthState>();
  if (state == nullptr)
    return make_error(invalid_args("authState", command, "sign-in state is not registered"));
  return state;
}

void answer(platform::Responder& responder, Result<AnswerJson> result) {
  if (result) {
    responder.resolve_ordered(result.value());
  } else {
    responder.reject(result.error());
  }
}

// The keychain, HTTP client and browser of the sign-in commands, for the life of the process.
const auth::AuthServices& sign_in_services() {
  static const auth::AuthServices services{std::make_shared<os::SecretServiceKeychain>(),
                                           net::create_http_client, open_external_browser};
  return services;
}

template <class T>
Result<AnswerJson> answer_json(Result<T> result) {
  if (!result) return make_error(result.error());
  return auth::to_json(*result);
}

Body sign_in_body(const std::string& name, const auth::DesktopAuthState& state) {
  if (name == "session_status") return [state] { return answer_json(auth::session_status(state)); };
  if (name == "begin_auth")
    return [state] { return answer_json(auth::begin_auth(state, sign_in_services())); };
  if (name == "refresh") return [state] { return answer_json(auth::refresh(state, sign_in_services())); };
  return [state]() -> Result<AnswerJson> {
    if (Status signed_out = auth::logout(state, sign_in_services()); !signed_out)
      return make_error(signed_out.error());
    return AnswerJson(nullptr);
  };
}

// Converts the arguments and produces the body to run, or the conversion's error.
Result<Body> prepare(platform::Invocation& call) {
  const std::string& name = call.command;
  const Json& args = call.args;
  if (name == "session_status" || name == "begin_auth" || name == "refresh" || name == "logout") {
    auto state = auth_state(call, name.c_str());
    if (!state) return make_error(state.error());
    return sign_in_body(name, **state);
  }
  if (name == "authorization_headers") {
    auto state = auth_state(call, "authorization_headers");
    if (!state) return make_error(state.error());
    auto method = required_text(args, "method", "authorization_headers");
    if (!method) return make_error(method.error());
    auto nonce = optional_text(args, "nonce", "authorization_headers");
    if (!nonce) return make_error(nonce.error());
    auto url = required_text(args, "url", "authorization_headers");
    if (!url) return make_error(url.error());
    return Body(
        [state = **state, method = std::move(*method), nonce = std::move(*nonce), url = std::move(*url)] {
          return answer_json(
              auth::authorization_headers(state, *sign_in_services().keychain, method, nonce, url));
        });
  }
  if (name == "open_desktop_url") {
    auto url = required_text(args, "url", "open_desktop_url");
    if (!url) return make_error(url.error());
    return Body([url = std::move(url.value())]() -> Result<AnswerJson> {
      if (Status opened = open_desktop_url(url); !opened) return make_error(opened.error());
      return AnswerJson(nullptr);
    });
  }
  // save_desktop_export
  auto content = required_text(args, "content", "save_desktop_export");
  if (!content) return make_error(content.error());
  auto encoding = required_text(args, "encoding", "save_desktop_export");
  if (!encoding) return make_error(encoding.error());
  auto filename = required_text(args, "filename", "save_desktop_export");
  if (!filename) return make_error(filename.error());
  return Body([content = std::move(content.value()), encoding = std::move(encoding.value()),
               filename = std::move(filename.value())]() -> Result<AnswerJson> {
    auto saved = save_desktop_export(content, encoding, filename, platform::show_save_dialog);
    if (!saved) return make_error(saved.error());
    return saved->has_value() ? AnswerJson(**saved) : AnswerJson(nullptr);
  });
}

enum class Runs { Synchronous, Asynchronous };

std::optional<Runs> command_kind(std::string_view name) {
  // Compared byte for byte, so a name that differs only by case is not a command.
  static constexpr std::pair<std::string_view, Runs> kCommands[] = {
      {"begin_auth", Runs::Asynchronous},
      {"session_status", Runs::Synchronous},
      {"authorization_headers", Runs::Synchronous},
      {"refresh", Runs::Asynchronous},
      {"logout", Runs::Asynchronous},
      {"open_desktop_url", Runs::Synchronous},
      {"save_desktop_export", Runs::Asynchronous},
  };
  for (const auto& [command, runs] : kCommands) {
    if (command == name) return runs;
  }
  return std::nullopt;
}

void run_now(platform::Invocation& call) {
  auto body = prepare(call);
  if (!body) {
    call.responder->reject(body.error());
    return;
  }
  answer(*call.responder, body.value()());
}

}  // namespace

Result<std::string> required_text(const Json& args, const char* key, const char* command) {
  const auto found = args.find(key);
  if (found == args.end()) {
    return make_error(
        invalid_args(key, command, std::string("command ") + command + " missing required key " + key));
  }
  if (!found->is_string()) {
    return make_error(
        invalid_args(key, command, "invalid type: " + describe_unexpected(*found) + ", expected a string"));
  }
  return found->get<std::string>();
}

Result<std::optional<std::string>> optional_text(const Json& args, const char* key, const char* command) {
  const auto found = args.find(key);
  if (found == args.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) {
    return make_error(
        invalid_args(key, command, "invalid type: " + describe_unexpected(*found) + ", expected a string"));
  }
  return std::optional<std::string>(found->get<std::string>());
}

bool dispatch_command(platform::Invocation& call) {
  const auto kind = command_kind(call.command);
  if (!kind) return false;
  if (*kind == Runs::Synchronous || call.app == nullptr) {
    run_now(call);
    return true;
  }
  // Nothing keeps a handle on the task: it is never cancelled, and a page that has gone away never hears
  // back.
  call.app->tasks().spawn([call]() mutable { run_now(call); });
  return true;
}

}  // namespace velkora::shell
