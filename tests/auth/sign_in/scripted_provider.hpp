#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "net/http_peer.hpp"

namespace velkora::testing {

// An identity provider on loopback whose answers the test scripts: discovery at {issuer}/.well-known/
// openid-configuration, the test signer's key set at {issuer}/jwks, queued answers at {issuer}/token, and 200
// at {issuer}/revoke. Token requests beyond the queue get `default_token_answer`.
class ScriptedProvider {
 public:
  ScriptedProvider();

  std::string issuer() const { return peer_.origin() + "/oidc"; }
  std::string origin() const { return peer_.origin(); }

  void set_discovery(nlohmann::json document);
  nlohmann::json discovery() const;
  void queue_token_answer(std::string raw_response);
  void set_default_token_answer(std::function<std::string(const HttpPeer::Request&)> answer);

  // What arrived at a path of the issuer ("/token", "/revoke", ...).
  std::vector<HttpPeer::Request> requests_to(const std::string& path) const;

 private:
  std::string answer(const HttpPeer::Request& request);

  mutable std::mutex mutex_;
  nlohmann::json discovery_;
  std::deque<std::string> token_answers_;
  std::function<std::string(const HttpPeer::Request&)> default_token_answer_;
  HttpPeer peer_;
};

// A token endpoint answer: 200 with these members; members given as null are left out.
std::string token_answer(const nlohmann::json& members, const std::vector<std::string>& headers = {});

// An OAuth error answer with `error` (and a `DPoP-Nonce` header when `nonce` is given).
std::string error_answer(const std::string& error, std::optional<std::string> nonce = std::nullopt,
                         int status = 400);

// An ID token from the test signer for the desktop client with `nonce`, valid for a minute.
std::string id_token(const std::string& issuer, const std::string& nonce, const std::string& alg = "ES256",
                     const nlohmann::json& extra_claims = nlohmann::json::object());

// The decoded claims of a compact JWS (a proof, a token), unchecked.
nlohmann::json jws_claims(const std::string& jws);

// The `nonce` claim of each request's DPoP proof, none where the proof has none.
std::vector<std::optional<std::string>> proof_nonces(const std::vector<HttpPeer::Request>& requests);

}  // namespace velkora::testing
