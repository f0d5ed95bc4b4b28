/*
 * Plays an OpenID Connect provider over an HttpPeer, which hands each incoming request to
 * answer(). Fixed paths serve the discovery document, the test signer's keys and the revocation
 * reply, while token requests take scripted responses in order and then the default one. Tests
 * change the script from their own thread while the peer asks for answers, so the scripted state
 * is guarded by mutex_. The free functions build token responses, errors and signed ID tokens for
 * the script, and decode the proofs that clients sent.
 */
#include "scripted_provider.hpp"

#include <chrono>

#include "base/base64.hpp"
#include "test_signer.hpp"

namespace velkora::testing {

// peer_ is the last member, so everything its handler reads through `this` is constructed before
// it and destroyed after it. The discovery document has to be filled in the body because issuer()
// needs the peer's origin.
ScriptedProvider::ScriptedProvider()
    : default_token_answer_([](const HttpPeer::Request&) { return error_answer("invalid_request"); }),
      peer_([this](const HttpPeer::Request& request) { return answer(request); }) {
  const std::string base = issuer();
  discovery_ = {{"issuer", base},
                {"authorization_endpoint", base + "/auth"},
                {"token_endpoint", base + "/token"},
                {"jwks_uri", base + "/jwks"},
                {"response_types_supported", {"code"}},
                {"subject_types_supported", {"public"}},
                {"id_token_signing_alg_values_supported", {"ES256", "RS256"}}};
}

void ScriptedProvider::set_discovery(nlohmann::json document) {
  const std::lock_guard lock(mutex_);
  discovery_ = std::move(document);
}

nlohmann::json ScriptedProvider::discovery() const {
  const std::lock_guard lock(mutex_);
  return discovery_;
}

void ScriptedProvider::queue_token_answer(std::string raw_response) {
  const std::lock_guard lock(mutex_);
  token_answers_.push_back(std::move(raw_response));
}

void ScriptedProvider::set_default_token_answer(std::function<std::string(const HttpPeer::Request&)> answer) {
  const std::lock_guard lock(mutex_);
  default_token_answer_ = std::move(answer);
}

// The query is cut off before comparing, so "/oidc/token?x=1" counts as "/token"; without a '?',
// find gives npos and substr keeps the whole target.
std::vector<HttpPeer::Request> ScriptedProvider::requests_to(const std::string& path) const {
  std::vector<HttpPeer::Request> matching;
  for (HttpPeer::Request& request : peer_.requests()) {
    if (request.target.substr(0, request.target.find('?')) == "/oidc" + path)
      matching.push_back(std::move(request));
  }
  return matching;
}

std::string ScriptedProvider::answer(const HttpPeer::Request& request) {
  std::function<std::string(const HttpPeer::Request&)> fallback;
  {
    const std::lock_guard lock(mutex_);
    if (request.target == "/oidc/.well-known/openid-configuration")
      return json_response(200, discovery_.dump());
    if (request.target == "/oidc/jwks") {
      return http_response(200, {"Content-Type: application/jwk-set+json; charset=utf-8"},
                           TestSigner::instance().jwks().dump());
    }
    if (request.target == "/oidc/revoke") return http_response(200);
    if (request.target != "/oidc/token") return http_response(404);
    // Each queued response is used once, in the order queued.
    if (!token_answers_.empty()) {
      std::string next = std::move(token_answers_.front());
      token_answers_.pop_front();
      return next;
    }
    // Copied under the lock but called after it is released: a test's function may block for a
    // while, and queueing or reading the script must stay possible meanwhile.
    fallback = default_token_answer_;
  }
  return fallback(request);
}

std::string token_answer(const nlohmann::json& members, const std::vector<std::string>& headers) {
  nlohmann::json body = nlohmann::json::object();
  for (const auto& [name, value] : members.items()) {
    // A null member is dropped rather than sent as JSON null, which lets a caller leave out a
    // field.
    if (!value.is_null()) body[name] = value;
  }
  std::vector<std::string> all = headers;
  all.emplace_back("Cache-Control: no-store");
  return json_response(200, body.dump(), all);
}

std::string error_answer(const std::string& error, std::optional<std::string> nonce, int status) {
  std::vector<std::string> headers;
  if (nonce) headers.push_back("DPoP-Nonce: " + *nonce);
  return json_response(status, nlohmann::json{{"error", error}}.dump(), headers);
}

std::string id_token(const std::string& issuer, const std::string& nonce, const std::string& alg,
                     const nlohmann::json& extra_claims) {
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  nlohmann::json claims{{"iss", issuer},   {"aud", "com.velkora.desktop"},
                        {"sub", "user-1"}, {"iat", now},
                        {"exp", now + 60}, {"nonce", nonce}};
  // Applied last, so a test can replace a standard claim such as "exp" or "aud" as well as add new
  // ones.
  claims.update(extra_claims);
  // The key id follows the algorithm: "RS256" names the RSA key, and any other value names the EC
  // key.
  return TestSigner::instance().sign({{"alg", alg}, {"kid", alg == "RS256" ? "rsa-1" : "ec-1"}}, claims);
}

nlohmann::json jws_claims(const std::string& jws) {
  const auto first = jws.find('.');
  const auto second = jws.find('.', first + 1);
  // Only the part between the first two dots is decoded. It must be base64url text holding JSON,
  // since the result is used without a check.
  const auto bytes = base::base64_decode(jws.substr(first + 1, second - first - 1), base::Base64Variant::url);
  return nlohmann::json::parse(bytes->begin(), bytes->end());
}

std::vector<std::optional<std::string>> proof_nonces(const std::vector<HttpPeer::Request>& requests) {
  std::vector<std::optional<std::string>> nonces;
  for (const auto& request : requests) {
    const nlohmann::json claims = jws_claims(request.header("DPoP"));
    nonces.push_back(claims.contains("nonce") ? std::optional<std::string>(claims["nonce"]) : std::nullopt);
  }
  return nonces;
}

}  // namespace velkora::testing
