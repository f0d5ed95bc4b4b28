/*
 * Sends token requests and turns each answer into either tokens or a described failure.
 * request_tokens posts the form and passes the answer to read_token_answer, which picks the
 * success or the error reader by status. Both readers are strict about types, so one mistyped
 * known member rejects the whole body. run_with_nonce_retry sits above this and sees only
 * attempts, not HTTP answers.
 */
#include "auth/token_request.hpp"

#include <nlohmann/json.hpp>

namespace velkora::auth {
namespace {

using Json = nlohmann::json;

constexpr long kStatusOk = 200;
const char* const kParseFailure = "Failed to parse server response";

std::optional<Json> parse_object(const std::string& body) {
  // The false turns off exceptions: malformed JSON comes back as a discarded value, which the next
  // line reads as none.
  Json value = Json::parse(body, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

// A member that must be a string when present; absent and null read as none. False: the member has another
// type.
bool optional_string(const Json& object, const char* name, std::optional<std::string>& out) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  out = found->get<std::string>();
  return true;
}

TokenOutcome failure(Error error, std::optional<std::string> error_code = std::nullopt) {
  return TokenRequestFailure{std::move(error), std::move(error_code)};
}

TokenOutcome failure(std::string description) { return failure(make_error(std::move(description))); }

TokenOutcome read_error_response(const net::HttpResponse& response) {
  if (response.body.empty()) return failure("Other error: Server returned empty error response");
  const std::optional<Json> object = parse_object(response.body);
  std::optional<std::string> error;
  std::optional<std::string> description;
  std::optional<std::string> uri;
  // The order matters: the null check on the object guards the dereferences after it. Only `error`
  // is required, but a description or URI that is not a string also fails the parse.
  if (!object || !optional_string(*object, "error", error) || !error ||
      !optional_string(*object, "error_description", description) ||
      !optional_string(*object, "error_uri", uri)) {
    return failure(kParseFailure);
  }
  // With error "invalid_grant" and description "expired" the text ends in "response:
  // invalid_grant: expired".
  std::string text = "Server returned error response: " + *error;
  if (description) text += ": " + *description;
  if (uri) text += " (see " + *uri + ")";
  // Must be worked out before `error` is moved into the result below.
  const ErrorKind kind = *error == kInvalidGrant ? ErrorKind::not_authenticated : ErrorKind::failed;
  return failure(make_error(kind, std::move(text)), std::move(error));
}

TokenOutcome read_token_response(const net::HttpResponse& response) {
  // A missing Content-Type is accepted; only one that is present and not JSON is refused.
  if (const std::string* content_type = response.header("Content-Type");
      content_type != nullptr && !net::is_json_content_type(*content_type)) {
    return failure("Other error: Unexpected response Content-Type: `" + *content_type + "`, should be JSON");
  }
  const std::optional<Json> object = parse_object(response.body);
  if (!object) return failure(kParseFailure);
  TokenResponse tokens;
  std::optional<std::string> access_token;
  std::optional<std::string> token_type;
  if (!optional_string(*object, "access_token", access_token) || !access_token ||
      !optional_string(*object, "token_type", token_type) || !token_type ||
      !optional_string(*object, "refresh_token", tokens.refresh_token) ||
      !optional_string(*object, "scope", tokens.scope) ||
      !optional_string(*object, "id_token", tokens.id_token)) {
    return failure(kParseFailure);
  }
  tokens.access_token = std::move(*access_token);
  tokens.token_type = std::move(*token_type);
  if (const auto expires_in = object->find("expires_in");
      expires_in != object->end() && !expires_in->is_null()) {
    // The parser marks only non-negative integers as unsigned, so 3600 passes while -1, 3600.5 and
    // "3600" fail the whole response.
    if (!expires_in->is_number_unsigned()) return failure(kParseFailure);
    tokens.expires_in = expires_in->get<std::uint64_t>();
  }
  return tokens;
}

}  // namespace

TokenOutcome read_token_answer(const net::HttpResponse& response) {
  // Other 2xx answers also go to the error reader, so a 201 with tokens in it is a failure.
  return response.status == kStatusOk ? read_token_response(response) : read_error_response(response);
}

TokenOutcome request_tokens(DpopHttpClient& client, const std::string& token_endpoint,
                            const url::FormFields& form) {
  net::HttpRequest request{
      "POST",
      token_endpoint,
      {{"Accept", "application/json"}, {"Content-Type", "application/x-www-form-urlencoded"}},
      url::serialize_form_urlencoded(form)};
  Result<net::HttpResponse> response = client.call(std::move(request));
  if (!response) return failure(response.failure("Request failed: "));
  return read_token_answer(*response);
}

GrantResult run_with_nonce_retry(
    const std::function<GrantAttempt(std::optional<std::string> nonce)>& attempt) {
  GrantAttempt first = attempt(std::nullopt);
  // Success ends here even when a nonce came along, since an authorization code can be redeemed
  // only once.
  if (std::holds_alternative<TokenResponse>(first.outcome) || !first.captured_nonce) {
    return {std::move(first.outcome), std::move(first.captured_nonce)};
  }
  // Passed as a copy because the first nonce is still the fallback below: if the first answer
  // carried "a" and the second none, "a" is returned; if the second carried "b", "b" is.
  GrantAttempt second = attempt(first.captured_nonce);
  return {std::move(second.outcome),
          second.captured_nonce ? std::move(second.captured_nonce) : std::move(first.captured_nonce)};
}

}  // namespace velkora::auth
