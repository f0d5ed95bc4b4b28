/*
 * The answering methods and the destructor all go through one atomic claim, so the delivery
 * function runs at most once per call.
 */
#include "platform/bridge/invocation.hpp"

namespace velkora::platform {

Responder::~Responder() {
  if (claim()) deliver_(false, "Command " + command_ + " ended without an answer");
}

bool Responder::claim() {
  bool expected = false;
  return answered_.compare_exchange_strong(expected, true);
}

void Responder::resolve(const nlohmann::json& value) {
  // Invalid UTF-8 becomes U+FFFD here; the default handler would throw after the claim, leaving
  // the call unanswerable.
  if (claim()) deliver_(true, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Responder::resolve_ordered(const nlohmann::ordered_json& value) {
  if (claim()) deliver_(true, value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Responder::reject(std::string message) {
  if (claim()) deliver_(false, std::move(message));
}

}  // namespace velkora::platform
