/*
 * Carries calls from a window's page to native handlers, and answers, channel packets and events
 * back. A script message is parsed into an `Invocation`, checked against the access rules and
 * routed by the family in its key, or to the application's handler when it has none. Answers
 * return through the message's reply object; channel packets and events run as scripts in the
 * target window. Both reach WebKit on the main thread, so handlers may answer from other threads.
 * Listeners, resources and channels each have their own lock.
 */
#include "platform/bridge/bridge.hpp"

#include <jsc/jsc.h>
#include <webkit2/webkit2.h>

#include "base/log.hpp"
#include "platform/acl/access_control.hpp"
#include "platform/acl/command_key.hpp"
#include "platform/acl/local_origin.hpp"
#include "platform/application.hpp"
#include "platform/bridge/bridge_scripts.hpp"
#include "platform/bridge/relay_message.hpp"
#include "platform/gtk/bridge_attach.hpp"
#include "platform/main_thread.hpp"

namespace velkora::platform {
namespace {

constexpr std::string_view kChannelPrefix = "__CHANNEL__:";

// Ownership of the default main context stands for the main thread, since the thread running the
// event loop owns it.
bool on_main_thread() { return g_main_context_is_owner(g_main_context_default()); }

void eval_in_window(Application& app, std::string_view window_label, const std::string& script) {
  // Label and script are copied because the task may run after the caller has returned. The window
  // is looked up only then, so a script for a window that has gone is dropped.
  run_on_main([&app, label = std::string(window_label), script] {
    if (Window* window = app.window(label)) window->web_view().eval(script);
  });
}

// For callback 7 and a null payload the call reads `runCallback(7, null)`. The leading test makes
// the script do nothing in a page without the internals object. Invalid UTF-8 in the payload is
// replaced, where the default mode of `dump` would throw.
std::string callback_script(std::uint64_t callback_id, const nlohmann::json& payload) {
  return "window.__VELKORA_INTERNALS__ && window.__VELKORA_INTERNALS__.runCallback(" +
         std::to_string(callback_id) + ", " +
         payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ");";
}

// Hands an answer to WebKit on the main thread, written whole for the relay to pass on; the reply object and
// its context are held until then.
Responder::Deliver reply_deliverer(WebKitScriptMessageReply* reply, JSCContext* context, nlohmann::json id) {
  // The signal handler only borrows the reply and the context, and the answer may come long after
  // it has returned.
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  struct Held {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    ~Held() {
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    }
  };
  // Built in place: a temporary Held would release both references when it is destroyed.
  auto held = std::shared_ptr<Held>(new Held{reply, context});
  return [held, id = std::move(id)](bool ok, std::string text) {
    // The answer text is built on the calling thread; the JavaScript value is created only inside
    // `send`, on the main thread.
    auto send = [held, answer = ok ? relay_answer(id, text) : relay_failure(id, text)] {
      JSCValue* result = jsc_value_new_string(held->context, answer.c_str());
      webkit_script_message_reply_return_value(held->reply, result);
      g_object_unref(result);
    };
    if (on_main_thread()) {
      send();
    } else {
      run_on_main(std::move(send));
    }
  };
}

// A text member of the relay's message; empty when it is missing or not a text.
std::string string_property(JSCValue* value, const char* name) {
  if (!jsc_value_is_object(value)) return {};
  JSCValue* member = jsc_value_object_get_property(value, name);
  std::string text;
  // A missing member comes back as an undefined value rather than a null pointer, so it fails this
  // test and still has to be released.
  if (jsc_value_is_string(member)) {
    gchar* chars = jsc_value_to_string(member);
    text = chars;
    g_free(chars);
  }
  g_object_unref(member);
  return text;
}

// What the message handler needs to know about its window. The signal connection owns it and
// deletes it on disconnecting.
struct Attachment {
  Bridge* bridge;
  Application* app;
  std::string window_label;
};

// Expects an object with the document's address in "url" and the call as text in "call". Returning
// TRUE tells WebKit that the message is handled, also when it was malformed or refused.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto* attachment = static_cast<Attachment*>(data);
  std::optional<RelayRequest> request;
  const std::string document_url = string_property(value, "url");
  if (jsc_value_is_object(value)) {
    JSCValue* call = jsc_value_object_get_property(value, "call");
    if (jsc_value_is_string(call)) {
      gchar* text = jsc_value_to_string(call);
      request = parse_relay_request(text);
      g_free(text);
    }
    g_object_unref(call);
  }
  if (!request) {
    // Answering with an error settles the sender's promise instead of leaving it pending.
    webkit_script_message_reply_return_error_message(reply, "not a call");
    return TRUE;
  }
  Invocation call;
  call.app = attachment->app;
  call.window_label = attachment->window_label;
  call.command = std::move(request->command);
  call.args = std::move(request->args);
  call.responder = std::make_shared<Responder>(
      call.command, reply_deliverer(reply, jsc_value_get_context(value), std::move(request->id)));
  // The relay runs in the top frame only and names the document it was started in (see its script).
  const std::string command = call.command;
  // The command was copied beforehand because `call` is moved away here. "Accepted" means only
  // that the access check passed; an unknown command is logged the same way.
  const bool accepted = attachment->bridge->dispatch(std::move(call), is_local_origin(document_url));
  base::debug_log("bridge call " + command + " from " + document_url + ": " +
                  (accepted ? "accepted" : "refused"));
  return TRUE;
}

}  // namespace

// Ids come from a counter under the lock, so closing a resource does not free its id for the next
// one.
std::uint32_t ResourceTable::add(std::shared_ptr<void> resource) {
  std::lock_guard lock(mutex_);
  const std::uint32_t rid = next_++;
  resources_.emplace(rid, std::move(resource));
  return rid;
}

// Returns a shared reference, so the resource stays alive for the caller even if the page closes
// its id meanwhile.
std::shared_ptr<void> ResourceTable::get(std::uint32_t rid) const {
  std::lock_guard lock(mutex_);
  const auto found = resources_.find(rid);
  return found == resources_.end() ? nullptr : found->second;
}

// Drops only the table's reference; users that fetched the resource earlier keep it. Closing an id
// a second time gives false.
bool ResourceTable::close(std::uint32_t rid) {
  std::lock_guard lock(mutex_);
  return resources_.erase(rid) > 0;
}

// Reads a channel from a command argument such as "__CHANNEL__:42", where 42 is the page's
// callback id. Any other value gives null, which the caller has to handle.
std::shared_ptr<Channel> Channel::from_argument(Application& app, std::string window_label,
                                                const nlohmann::json& value) {
  if (!value.is_string()) return nullptr;
  const std::string text = value.get<std::string>();
  if (!text.starts_with(kChannelPrefix)) return nullptr;
  const std::string digits = text.substr(kChannelPrefix.size());
  // Fifteen digits stay below 2^53, so the id is exact as a JavaScript number and `stoull` cannot
  // overflow. Signs and spaces, which `stoull` would accept, are refused.
  if (digits.empty() || digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return nullptr;
  }
  return std::shared_ptr<Channel>(new Channel(app, std::move(window_label), std::stoull(digits)));
}

void Channel::deliver(nlohmann::json packet) {
  eval_in_window(app_, window_label_, callback_script(callback_id_, packet));
}

// The lock covers both numbering and handing over, so concurrent senders pass their packets on in
// index order. Messages sent after `close` are dropped.
void Channel::send(nlohmann::json message) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  deliver({{"index", next_index_++}, {"message", std::move(message)}});
}

void Channel::close() {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  closed_ = true;
  // The end packet carries the next unused index: after a last message with index 4 it has 5,
  // which tells the page how many messages come before it.
  deliver({{"index", next_index_}, {"end", true}});
}

void run_page_callback(Application& app, std::string_view window_label, std::uint64_t callback_id,
                       const nlohmann::json& payload) {
  eval_in_window(app, window_label, callback_script(callback_id, payload));
}

// Only stores `app`, which is still under construction when it creates its bridge member. The
// handlers capture `this`, so the bridge must stay at its address.
Bridge::Bridge(Application& app) : app_(app) {
  register_family("event", [this](Invocation& call) { return run_listed(event_commands(), call); });
  register_family("resources", [this](Invocation& call) { return run_listed(resources_commands(), call); });
}

void Bridge::set_application_handler(CommandHandler handler) { application_handler_ = std::move(handler); }

// Registering a family again replaces its handler. The map has no lock and `dispatch` reads it, so
// registration belongs before the first call.
void Bridge::register_family(std::string family, CommandHandler handler) {
  families_[std::move(family)] = std::move(handler);
}

// Connects one window's content manager to the bridge. The page script runs in the page's own
// script world and the relay in a separate one. The message handler is registered for the relay's
// world only, so page code cannot post to it directly.
void attach_bridge(Bridge& bridge, Application& app, WebKitUserContentManager* content_manager,
                   std::string window_label) {
  WebKitUserScript* relay = webkit_user_script_new_for_world(
      kBridgeRelayScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      kBridgeWorld, nullptr, nullptr);
  WebKitUserScript* page =
      webkit_user_script_new(kBridgePageScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_manager, page);
  webkit_user_content_manager_add_script(content_manager, relay);
  webkit_user_script_unref(page);
  webkit_user_script_unref(relay);

  auto* attachment = new Attachment{&bridge, &app, std::move(window_label)};
  // Connected before the handler is registered, so no message can arrive unheard. The detail after
  // "::" must equal the registered handler name, or the signal never reaches this callback.
  g_signal_connect_data(
      content_manager, "script-message-with-reply-received::bridge", G_CALLBACK(on_script_message),
      attachment, [](gpointer data, GClosure*) { delete static_cast<Attachment*>(data); },
      static_cast<GConnectFlags>(0));
  webkit_user_content_manager_register_script_message_handler_with_reply(content_manager, kBridgeHandler,
                                                                         kBridgeWorld);
}

// Checks a call and routes it to one handler. False means only that access was refused; an unknown
// family or command is rejected through the responder, yet returns true.
bool Bridge::dispatch(Invocation call, bool is_local) {
  const std::string key = call.command;
  // Without access rules every command is denied.
  const AccessControl* acl = app_.context().access_control.get();
  const Status allowed = acl == nullptr ? Status(make_error(ErrorKind::denied, not_allowed_message(key)))
                                        : acl->check(key, CallOrigin{is_local, call.window_label});
  if (!allowed) {
    call.responder->reject(allowed.error());
    return false;
  }
  const CommandKey parsed = parse_command_key(key);
  if (parsed.family) {
    const auto family = families_.find(*parsed.family);
    if (family == families_.end()) {
      call.responder->reject(plugin_not_found_message(*parsed.family));
      return true;
    }
    // The handler gets `call` by reference and may move its responder out, so a copy is kept for
    // the rejection.
    auto responder = call.responder;
    if (!family->second(call)) responder->reject(command_not_found_message(key));
    return true;
  }
  auto responder = call.responder;
  // An unset application handler is treated like one that does not know the command.
  if (!application_handler_ || !application_handler_(call)) responder->reject(command_not_found_message(key));
  return true;
}

void Bridge::page_started(const WebView& view) {
  std::lock_guard lock(listeners_mutex_);
  // The callback ids belong to the document that registered them; left in place, later events
  // would call them in the new page.
  std::erase_if(listeners_, [&](const Listener& l) { return l.window_label == view.label(); });
}

namespace {

// A missing argument and one of another type both give nothing, so callers report them with one
// message.
std::optional<std::string> text_argument(const Invocation& call, const char* key) {
  const auto found = call.args.find(key);
  if (found == call.args.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

// Both emit commands share a method, which tells them apart by the command name. The table is
// static, so the returned span stays valid.
std::span<const Bridge::Command> Bridge::event_commands() {
  static constexpr Command kCommands[] = {
      {"listen", &Bridge::listen},
      {"unlisten", &Bridge::unlisten},
      {"emit", &Bridge::emit_command},
      {"emit_to", &Bridge::emit_command},
  };
  return kCommands;
}

std::span<const Bridge::Command> Bridge::resources_commands() {
  static constexpr Command kCommands[] = {{"close", &Bridge::close_resource}};
  return kCommands;
}

std::vector<std::string_view> Bridge::command_names(std::string_view family) {
  // The qualification is needed because this member hides the free function of the same name.
  if (family == "event") return platform::command_names(event_commands());
  if (family == "resources") return platform::command_names(resources_commands());
  return {};
}

// False tells `dispatch` that the name is not in the table, and it then rejects the call.
bool Bridge::run_listed(std::span<const Command> table, Invocation& call) {
  const Command* command = find_command(table, call.command);
  if (command == nullptr) return false;
  (this->*command->handle)(call);
  return true;
}

void Bridge::listen(Invocation& call) {
  const auto event = text_argument(call, "event");
  const auto handler = call.args.find("handler");
  // The handler is the page's callback id; negative and fractional numbers are refused.
  if (!event || handler == call.args.end() || !handler->is_number_unsigned()) {
    call.responder->reject("invalid args for command listen: expected event and handler");
    return;
  }
  // Held until the id has been resolved, so an emit on another thread cannot pick up this listener
  // before its answer is given.
  std::lock_guard lock(listeners_mutex_);
  const std::uint64_t id = next_event_id_++;
  listeners_.push_back({call.window_label, *event, id, handler->get<std::uint64_t>()});
  call.responder->resolve(id);
}

void Bridge::unlisten(Invocation& call) {
  const auto event = text_argument(call, "event");
  const auto id = call.args.find("eventId");
  if (!event || id == call.args.end() || !id->is_number_unsigned()) {
    call.responder->reject("invalid args for command unlisten: expected event and eventId");
    return;
  }
  {
    std::lock_guard lock(listeners_mutex_);
    // The label must match too, so a window removes only its own listeners. An id that matches
    // nothing still resolves below.
    std::erase_if(listeners_, [&](const Listener& l) {
      return l.event == *event && l.event_id == id->get<std::uint64_t>() &&
             l.window_label == call.window_label;
    });
  }
  call.responder->resolve(nullptr);
}

void Bridge::emit_command(Invocation& call) {
  const std::string_view command = parse_command_key(call.command).command;
  const auto event = text_argument(call, "event");
  if (!event) {
    call.responder->reject("invalid args for command " + std::string(command) + ": expected event");
    return;
  }
  // A call without a payload sends null to the listeners.
  const nlohmann::json payload = call.args.value("payload", nlohmann::json());
  std::string target;
  if (command == "emit_to") {
    const auto t = call.args.find("target");
    // The target may be plain text, as in "main", or an object such as {"label": "main"}.
    if (t != call.args.end() && t->is_string()) target = t->get<std::string>();
    if (t != call.args.end() && t->is_object() && t->contains("label") && (*t)["label"].is_string()) {
      target = (*t)["label"].get<std::string>();
    }
    // An empty target has to stop here, because `emit_where` reads an empty label as every window.
    if (target.empty()) {
      call.responder->reject("invalid args for command emit_to: expected a target label");
      return;
    }
  }
  emit_where(*event, payload, target);
  call.responder->resolve(nullptr);
}

void Bridge::close_resource(Invocation& call) {
  const auto rid = call.args.find("rid");
  // The range is checked before narrowing: 4294967296 would become 0 and could close an unrelated
  // resource.
  if (rid == call.args.end() || !rid->is_number_unsigned() || rid->get<std::uint64_t>() > UINT32_MAX) {
    call.responder->reject("invalid args `rid` for command `close`: expected a resource id");
    return;
  }
  if (!resources_.close(static_cast<std::uint32_t>(rid->get<std::uint64_t>()))) {
    call.responder->reject("resource id " + std::to_string(rid->get<std::uint64_t>()) + " is invalid");
    return;
  }
  call.responder->resolve(nullptr);
}

void Bridge::emit(std::string_view event, const nlohmann::json& payload) { emit_where(event, payload, {}); }

// The label must not be empty, or the event goes to the listeners of every window.
void Bridge::emit_to(std::string_view window_label, std::string_view event, const nlohmann::json& payload) {
  emit_where(event, payload, window_label);
}

// Sends an event to the listeners with exactly this name, in one window or, with an empty label,
// in all of them. Matches are copied under the lock and called after it is released, so delivery
// does not block `listen`. A listener removed in between may still get this event.
void Bridge::emit_where(std::string_view event, const nlohmann::json& payload, std::string_view only_label) {
  std::vector<Listener> targets;
  {
    std::lock_guard lock(listeners_mutex_);
    for (const Listener& l : listeners_) {
      if (l.event == event && (only_label.empty() || l.window_label == only_label)) targets.push_back(l);
    }
  }
  for (const Listener& l : targets) {
    run_page_callback(app_, l.window_label, l.handler,
                      {{"event", l.event}, {"id", l.event_id}, {"payload", payload}});
  }
}

}  // namespace velkora::platform
