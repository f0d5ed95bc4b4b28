#include "platform/bridge/invocation.hpp"

namespace velkora::platform {

Responder::~Responder() {
  if (claim()) deliver_(false, nullptr, "Command " + command_ + " ended without an answer");
}

bool Responder::claim() {
  bool expected = false;
  return answered_.compare_exchange_strong(expected, true);
}

void Responder::resolve(nlohmann::json value) {
  if (claim()) deliver_(true, std::move(value), {});
}

void Responder::reject(std::string message) {
  if (claim()) deliver_(false, nullptr, std::move(message));
}

}  // namespace velkora::platform
