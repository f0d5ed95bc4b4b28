/*
 * Turns a token response into a session and reports on the session held in memory.
 * `apply_token_response` writes the vault first and the memory cell second; `session_status` later
 * reads that cell and the flags beside it into a plain struct, which `to_json` renders. The expiry
 * is kept as an absolute Unix second, so a status needs only a comparison with the clock.
 */
#include "auth/session_status.hpp"

#include <array>
#include <chrono>

#include "auth/session_vault.hpp"
#include "base/base64.hpp"
#include "base/secret_memory.hpp"

namespace velkora::auth {
namespace {

std::optional<std::uint64_t> unix_seconds() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // Tested before the cast: a negative count turned unsigned would become a huge time.
  if (since_epoch < std::chrono::system_clock::duration::zero()) return std::nullopt;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count());
}

}  // namespace

std::uint64_t unix_seconds_now() { return unix_seconds().value_or(0); }

nlohmann::ordered_json to_json(const DesktopSessionStatus& status) {
  nlohmann::ordered_json json;
  json["authenticated"] = status.authenticated;
  json["attemptActive"] = status.attempt_active;
  // Without a session the member is still written, as null, unlike the two below.
  json["expiresAt"] =
      status.expires_at ? nlohmann::ordered_json(*status.expires_at) : nlohmann::ordered_json(nullptr);
  if (status.sub) json["sub"] = *status.sub;
  if (status.earlier_session_unreadable) json["earlierSessionUnreadable"] = true;
  return json;
}

Status apply_token_response(const DesktopAuthState& state, os::Keychain& keychain,
                            const TokenResponse& tokens, const dpop::SigningKey& key,
                            const std::optional<std::string>& nonce) {
  if (!tokens.refresh_token) return make_error("Authorization server did not return a refresh token");
  const std::optional<std::uint64_t> now = unix_seconds();
  if (!now) return make_error("System clock is invalid: the time is before the Unix epoch");
  // With no `expires_in` at second 1000, the session expires at 1600.
  const std::uint64_t lifetime = tokens.expires_in.value_or(kDefaultTokenLifetimeSeconds);

  base::SecretArray<dpop::kPrivateKeyBytes> scalar;
  key.export_private_bytes(std::span<std::uint8_t, dpop::kPrivateKeyBytes>(scalar.bytes));
  // A failed save returns before the memory session is touched, so that one keeps its earlier
  // value.
  if (Status saved = save_stored_session(state, keychain, *tokens.refresh_token,
                                         std::span<const std::uint8_t, dpop::kPrivateKeyBytes>(scalar.bytes));
      !saved) {
    return saved;
  }

  auto memory = state.memory_session.lock();
  if (!memory) return make_error("Session lock failed");
  **memory = MemorySession{tokens.access_token, nonce, *now + lifetime};
  return {};
}

Result<DesktopSessionStatus> session_status(const DesktopAuthState& state) {
  // Held until the return, because `session` refers into the cell.
  auto memory = state.memory_session.lock();
  if (!memory) return make_error("Session lock failed");
  DesktopSessionStatus status;
  const std::optional<MemorySession>& session = **memory;
  // The expiry second itself no longer counts: with 1600, second 1599 is authenticated and 1600 is
  // not.
  if (session) status.authenticated = unix_seconds_now() < session->expires_at;
  {
    // Taken while the memory lock is held; code that needs both must keep this order, or two
    // threads can deadlock.
    auto attempt = state.attempt_active.lock();
    if (!attempt) return make_error("Authentication attempt lock failed");
    status.attempt_active = **attempt;
  }
  // An expired session still shows its expiry, though no `sub`.
  if (session) status.expires_at = session->expires_at;
  if (status.authenticated) status.sub = unverified_subject(session->access_token);
  // A poisoned cell leaves the flag false instead of failing the status.
  if (auto aside = state.unreadable_vault.lock()) status.earlier_session_unreadable = (*aside)->has_value();
  return status;
}

std::optional<std::string> unverified_subject(std::string_view access_token) {
  const auto first = access_token.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view payload = access_token.substr(first + 1);
  // "a.b.c" gives "b"; without a second dot the rest of the token is taken.
  payload = payload.substr(0, payload.find('.'));
  auto bytes = base::base64_decode(payload, base::Base64Variant::url);
  if (!bytes) bytes = base::base64_decode(payload, base::Base64Variant::url_padded);
  if (!bytes) return std::nullopt;
  // The last argument turns exceptions off, so malformed JSON comes back as a discarded value.
  const nlohmann::json claims = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
  const auto sub = claims.find("sub");
  if (sub == claims.end() || !sub->is_string()) return std::nullopt;
  return sub->get<std::string>();
}

}  // namespace velkora::auth
