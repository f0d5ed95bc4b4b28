/*
 * Turns a named call with JSON arguments into a C++ function call and an answer. One static table
 * gives, for each command, the parameters to convert, the thread to run on and the handler.
 * dispatch_command finds the entry and picks the thread; run_now then converts the arguments, runs
 * the handler and resolves or rejects the call's responder. A failed conversion is answered in the
 * same way as a failed handler. The handlers that need the keychain, HTTP client or browser share
 * one static set of services.
 */
#include "shell/dispatch.hpp"

#include <map>
#include <string_view>
#include <vector>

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

// How the JSON reader names a value of the wrong type.
std::string describe_unexpected(const Json& value) {
  // Scalars show their value and containers only their kind: 5 gives "integer `5`", while an array
  // gives just "sequence". Strings would fall to the default, but both callers test is_string
  // first.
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

// With key "url" and command "open_desktop_url", the text starts "invalid args `url` for command
// `open_desktop_url`: " and the reason follows.
std::string invalid_args(const char* key, const char* command, const std::string& reason) {
  return std::string("invalid args `") + key + "` for command `" + command + "`: " + reason;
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
  // Built by the first command that needs it. C++ makes this initialisation thread-safe, which
  // matters because handlers reach it both from the calling thread and from the task pool.
  static const auth::AuthServices services{std::make_shared<os::SecretServiceKeychain>(),
                                           net::create_http_client, open_external_browser};
  return services;
}

// A failed result returns here as the error, so to_json only sees a real value.
template <class T>
Result<AnswerJson> answer_json(Result<T> result) {
  VELKORA_TRY(result);
  return auth::to_json(*result);
}

// For commands that have nothing to report: success is answered with JSON null, and a failure
// stays an error.
Result<AnswerJson> answer_null(Status status) {
  VELKORA_TRY(status);
  return AnswerJson(nullptr);
}

// Synchronous commands run on the thread that calls dispatch_command. Asynchronous ones go to the
// application's task pool, or also run on the calling thread when the call has no application.
enum class Runs { Synchronous, Asynchronous };

// What a command takes: the sign-in state of the application, or a text argument under its key.
enum class Takes { AuthState, Text, OptionalText };

struct Parameter {
  const char* key;
  Takes takes;
};

// A call's converted arguments.
struct Arguments {
  const auth::DesktopAuthState* state = nullptr;
  // The keys are views of the string literals in the command table, so they stay valid as long as
  // the process runs.
  std::map<std::string_view, std::optional<std::string>> texts;

  // Only for keys the command declares as Takes::Text: at() throws for an undeclared key, and
  // dereferencing an empty optional is undefined. A Takes::OptionalText key must be read with
  // optional().
  const std::string& text(std::string_view key) const { return *texts.at(key); }
  const std::optional<std::string>& optional(std::string_view key) const { return texts.at(key); }
};

struct Command {
  std::string_view name;
  Runs runs;
  // Converted in this order; the first that fails is the answer and later ones are not looked at.
  std::vector<Parameter> parameters;
  // A plain function pointer, so a handler cannot capture anything; what it needs comes through
  // the arguments or from statics.
  Result<AnswerJson> (*handle)(const Arguments& args);
};

const std::vector<Command>& commands() {
  // Queued tasks keep pointers to these entries, so the table must not change once built.
  static const std::vector<Command> table{
      {"begin_auth",
       Runs::Asynchronous,
       {{"authState", Takes::AuthState}},
       [](const Arguments& args) { return answer_json(auth::begin_auth(*args.state, sign_in_services())); }},
      {"session_status",
       Runs::Synchronous,
       {{"authState", Takes::AuthState}},
       [](const Arguments& args) { return answer_json(auth::session_status(*args.state)); }},
      {"authorization_headers",
       Runs::Synchronous,
       {{"authState", Takes::AuthState},
        {"method", Takes::Text},
        {"nonce", Takes::OptionalText},
        {"url", Takes::Text}},
       [](const Arguments& args) {
         return answer_json(auth::authorization_headers(*args.state, *sign_in_services().keychain,
                                                        args.text("method"), args.optional("nonce"),
                                                        args.text("url")));
       }},
      {"refresh",
       Runs::Asynchronous,
       {{"authState", Takes::AuthState}},
       [](const Arguments& args) { return answer_json(auth::refresh(*args.state, sign_in_services())); }},
      {"logout",
       Runs::Asynchronous,
       {{"authState", Takes::AuthState}},
       [](const Arguments& args) { return answer_null(auth::logout(*args.state, sign_in_services())); }},
      {"open_desktop_url",
       Runs::Asynchronous,
       {{"url", Takes::Text}},
       [](const Arguments& args) { return answer_null(open_desktop_url(args.text("url"))); }},
      {"save_desktop_export",
       Runs::Asynchronous,
       {{"content", Takes::Text}, {"encoding", Takes::Text}, {"filename", Takes::Text}},
       [](const Arguments& args) -> Result<AnswerJson> {
         VELKORA_ASSIGN_OR_RETURN(auto saved,
                                  save_desktop_export(args.text("content"), args.text("encoding"),
                                                      args.text("filename"), platform::show_save_dialog));
         // An empty result means no file was chosen; the page gets null rather than an error.
         return saved ? AnswerJson(*saved) : AnswerJson(nullptr);
       }},
  };
  return table;
}

// Compared byte for byte, so a name that differs only by case is not a command.
const Command* find_command(std::string_view name) {
  for (const Command& command : commands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

Result<Arguments> convert(const Command& command, platform::Invocation& call) {
  // The helpers below take C strings and a string_view does not promise a closing NUL, hence the
  // copy.
  const std::string name(command.name);
  Arguments args;
  for (const Parameter& parameter : command.parameters) {
    switch (parameter.takes) {
      case Takes::AuthState:
        // The state is borrowed, not copied, so it must outlive the handler's run. A call without
        // an application ends in the same error as an unregistered state.
        args.state = call.app == nullptr ? nullptr : call.app->state().get<auth::DesktopAuthState>();
        if (args.state == nullptr) {
          return make_error(ErrorKind::invalid_argument,
                            invalid_args(parameter.key, name.c_str(), "sign-in state is not registered"));
        }
        break;
      case Takes::Text: {
        VELKORA_ASSIGN_OR_RETURN(auto text, required_text(call.args, parameter.key, name.c_str()));
        args.texts[parameter.key] = std::move(text);
        break;
      }
      case Takes::OptionalText: {
        VELKORA_ASSIGN_OR_RETURN(auto text, optional_text(call.args, parameter.key, name.c_str()));
        args.texts[parameter.key] = std::move(text);
        break;
      }
    }
  }
  return args;
}

// Conversion happens here rather than in dispatch_command, so for an asynchronous command even a
// missing argument is found and rejected on the task pool.
void run_now(const Command& command, platform::Invocation& call) {
  auto args = convert(command, call);
  if (!args) {
    call.responder->reject(args.error());
    return;
  }
  answer(*call.responder, command.handle(*args));
}

}  // namespace

Result<std::string> required_text(const Json& args, const char* key, const char* command) {
  // On a JSON value that is not an object, find() returns end(), so such arguments are reported as
  // a missing key. A null value is found and fails the string test instead; an empty string is
  // accepted.
  const auto found = args.find(key);
  if (found == args.end()) {
    return make_error(
        ErrorKind::invalid_argument,
        invalid_args(key, command, std::string("command ") + command + " missing required key " + key));
  }
  if (!found->is_string()) {
    return make_error(
        ErrorKind::invalid_argument,
        invalid_args(key, command, "invalid type: " + describe_unexpected(*found) + ", expected a string"));
  }
  return found->get<std::string>();
}

Result<std::optional<std::string>> optional_text(const Json& args, const char* key, const char* command) {
  const auto found = args.find(key);
  // A missing key and an explicit null both mean "not given"; an empty string counts as given.
  if (found == args.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) {
    return make_error(
        ErrorKind::invalid_argument,
        invalid_args(key, command, "invalid type: " + describe_unexpected(*found) + ", expected a string"));
  }
  return std::optional<std::string>(found->get<std::string>());
}

// The views point at the table's string literals, so callers may keep them.
std::vector<std::string_view> application_command_names() {
  std::vector<std::string_view> names;
  for (const Command& command : commands()) names.push_back(command.name);
  return names;
}

bool dispatch_command(platform::Invocation& call) {
  const Command* command = find_command(call.command);
  if (command == nullptr) return false;
  // Without an application there is no task pool, so even an asynchronous command runs here, and
  // one that needs the sign-in state is rejected during conversion. Otherwise the task gets its
  // own copy of the call, because the caller's reference may be gone by the time it runs.
  if (command->runs == Runs::Synchronous || call.app == nullptr) {
    run_now(*command, call);
    return true;
  }
  // Nothing keeps a handle on the task: it is never cancelled, and a page that has gone away never hears
  // back.
  call.app->tasks().spawn([command, call]() mutable { run_now(*command, call); });
  return true;
}

}  // namespace velkora::shell
