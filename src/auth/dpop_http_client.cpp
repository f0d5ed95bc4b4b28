/*
 * Signs a DPoP proof for each token request, sends the request and stores the nonce found in the
 * answer. The proof uses the nonce given at construction, not the stored one, so a retry with a
 * fresh nonce needs a new client built with it. The stored nonce is read through captured_nonce
 * once call has returned.
 */
#include "auth/dpop_http_client.hpp"

#include <algorithm>

#include "auth/client_settings.hpp"
#include "dpop/proof.hpp"

namespace velkora::auth {
namespace {

void set_header(net::HttpHeaders& headers, std::string_view name, std::string value) {
  // Erases every header of that name before appending, so exactly one is left even if the request
  // came with several.
  std::erase_if(headers, [name](const net::HttpHeader& h) { return net::header_name_equals(h.name, name); });
  headers.push_back({std::string(name), std::move(value)});
}

}  // namespace

bool is_visible_ascii_header_value(std::string_view value) {
  // An empty value passes, because all_of holds for an empty range.
  return std::ranges::all_of(value, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte <= 0x7e);
  });
}

Result<net::HttpResponse> DpopHttpClient::call(net::HttpRequest request) {
  VELKORA_ASSIGN_OR_RETURN(
      std::string proof, dpop::sign(signing_key_, request.method, request.url, std::nullopt, initial_nonce_));
  set_header(request.headers, "DPoP", std::move(proof));
  set_header(request.headers, "X-Velkora-Client-Id", std::string(kClientId));
  set_header(request.headers, "X-Velkora-Client-Version", std::string(kClientVersion));

  Result<net::HttpResponse> response = http_client_->send(request);
  if (!response) return response;
  // An answer without an acceptable nonce leaves the earlier one in the slot. If the slot cannot
  // be locked, the nonce is lost but the answer is still returned.
  if (const std::string* nonce = response->header("DPoP-Nonce");
      nonce != nullptr && is_visible_ascii_header_value(*nonce)) {
    if (auto slot = nonce_slot.lock()) **slot = *nonce;
  }
  return response;
}

std::optional<std::string> DpopHttpClient::captured_nonce() const {
  auto slot = nonce_slot.lock();
  if (!slot) return std::nullopt;
  return **slot;
}

Result<DpopHttpClient> dpop_http_client(const net::HttpClientFactory& http_client,
                                        const dpop::SigningKey& key, std::optional<std::string> nonce,
                                        net::HttpTimeouts timeouts) {
  VELKORA_ASSIGN_OR_RETURN_WITHIN(std::unique_ptr<net::HttpClient> created,
                                  http_client(net::HttpClientOptions{.timeouts = timeouts}),
                                  "Failed to initialize OAuth client: ");
  return DpopHttpClient(std::move(nonce), std::shared_ptr<net::HttpClient>(std::move(created)), key);
}

}  // namespace velkora::auth
