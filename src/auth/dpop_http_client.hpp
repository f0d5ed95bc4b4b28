#pragma once

#include <memory>
#include <optional>
#include <string>

#include "auth/shared_cell.hpp"
#include "base/result.hpp"
#include "dpop/signing_key.hpp"
#include "net/http_client.hpp"

namespace velkora::auth {

// The transport of token requests: signs a DPoP proof for each request, adds the client's two identification
// headers, and keeps the server's latest acceptable `DPoP-Nonce`. Copies share the nonce slot.
class DpopHttpClient {
 public:
  DpopHttpClient(std::optional<std::string> initial_nonce, std::shared_ptr<net::HttpClient> http_client,
                 dpop::SigningKey signing_key)
      : initial_nonce_(std::move(initial_nonce)),
        http_client_(std::move(http_client)),
        signing_key_(std::move(signing_key)) {}

  // Sends the request with the proof (for its method and URL, carrying the initial nonce) and the headers
  // `DPoP`, `X-Velkora-Client-Id` and `X-Velkora-Client-Version` replacing any of the same name. Every answer
  // is returned as it is, redirects included; an error means no answer (or no proof, and nothing was sent).
  Result<net::HttpResponse> call(net::HttpRequest request);

  // The nonce the slot holds: none before an answer carried one, and none when the slot's lock is poisoned.
  std::optional<std::string> captured_nonce() const;

  SharedCell<std::optional<std::string>> nonce_slot;

 private:
  std::optional<std::string> initial_nonce_;
  std::shared_ptr<net::HttpClient> http_client_;
  dpop::SigningKey signing_key_;
};

// A client whose proofs carry `nonce`, over an HTTP client with `timeouts` that never follows redirects.
Result<DpopHttpClient> dpop_http_client(const net::HttpClientFactory& http_client,
                                        const dpop::SigningKey& key, std::optional<std::string> nonce,
                                        net::HttpTimeouts timeouts);

// A header value made only of tab and the bytes 0x20 to 0x7E.
bool is_visible_ascii_header_value(std::string_view value);

}  // namespace velkora::auth
