/*
 * Produces the two headers that authorize one API request. The URL is checked against the allowed
 * origins before the stored session is loaded, so a refused URL costs no vault or keychain access.
 * The stored session then supplies the proof key, and the session in memory supplies the access
 * token and the fallback nonce.
 */
#include "auth/authorization_headers.hpp"

#include <algorithm>

#include "auth/client_settings.hpp"
#include "auth/session_status.hpp"
#include "auth/session_vault.hpp"
#include "auth/white_space.hpp"
#include "dpop/proof.hpp"
#include "url/url.hpp"

namespace velkora::auth {

nlohmann::ordered_json to_json(const AuthorizationHeaders& headers) {
  nlohmann::ordered_json json;
  json["authorization"] = headers.authorization;
  json["dpop"] = headers.dpop;
  return json;
}

std::vector<std::string> configured_api_origins() {
  std::string text;
  if (std::optional<std::string> configured = unicode_environment("VELKORA_API_ORIGINS")) {
    text = std::move(*configured);
  } else {
    // Joined with commas so that the built-in list goes through the same splitting and trimming as
    // a configured one.
    for (const std::string& origin : built_in_api_origins()) text += (text.empty() ? "" : ",") + origin;
  }
  std::vector<std::string> origins;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // For "a/, ,b" the pieces are "a/", " " and "b", which leaves a and b. At the last piece
    // `comma` is npos, and substr cuts the oversized count to the end of the text.
    std::string piece = trim_white_space(std::string_view(text).substr(start, comma - start));
    while (!piece.empty() && piece.back() == '/') piece.pop_back();
    if (!piece.empty()) origins.push_back(std::move(piece));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return origins;
}

Result<AuthorizationHeaders> authorization_headers(const DesktopAuthState& state, os::Keychain& keychain,
                                                   const std::string& method,
                                                   const std::optional<std::string>& nonce,
                                                   const std::string& url) {
  Result<url::Url> parsed = url::parse(url);
  if (!parsed) return make_error("Invalid API URL");
  if (parsed->scheme() != "https") return make_error("API URL must use HTTPS");
  const std::vector<std::string> allowed = configured_api_origins();
  // Compared as whole strings against a bare origin, so a configured entry that still has a path
  // matches nothing.
  if (std::ranges::find(allowed, parsed->origin()) == allowed.end()) {
    return make_error("API URL is not an allowed Velkora endpoint");
  }
  // A DPoP proof names its target without query and fragment, so both go before signing.
  parsed->set_search("");
  parsed->set_hash("");
  const std::string target_uri = parsed->href();

  VELKORA_ASSIGN_OR_RETURN(auto stored, load_stored_session(state, keychain));
  if (!stored.has_value()) return make_error(ErrorKind::not_authenticated, kNotAuthenticated);
  VELKORA_ASSIGN_OR_RETURN(auto key, stored_signing_key(state, stored->dpop_key));

  // `session` and perhaps `proof_nonce` refer into the locked cell, so this lock has to last until
  // the headers are built.
  auto memory = state.memory_session.lock();
  if (!memory) return make_error("Session lock failed");
  const std::optional<MemorySession>& session = **memory;
  // The expiry second itself counts as expired: with expires_at 1000, a request at 999 is signed
  // and one at 1000 asks for a refresh.
  if (!session || unix_seconds_now() >= session->expires_at)
    return make_error(ErrorKind::requires_refresh, kRequiresRefresh);
  const std::optional<std::string>& proof_nonce = nonce ? nonce : session->dpop_nonce;
  VELKORA_ASSIGN_OR_RETURN(
      std::string proof,
      dpop::sign(key, method, target_uri, session->access_token,
                 proof_nonce ? std::optional<std::string_view>(*proof_nonce) : std::nullopt));
  return AuthorizationHeaders{"DPoP " + session->access_token, std::move(proof)};
}

}  // namespace velkora::auth
