/*
 * Exercises the DPoP client over real HTTP against a local peer that scripts the answers and
 * records the requests. Nonces flow from the peer's answers into the client's slot, read back with
 * captured_nonce, while proofs flow the other way and are decoded from the recorded headers. The
 * last test needs no peer, because the client can't even be built there.
 */
#include "auth/dpop_http_client.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "auth/client_settings.hpp"
#include "net/http_peer.hpp"
#include "scripted_provider.hpp"
#include "support/result_matchers.hpp"

namespace velkora::auth {
namespace {

using testing::http_response;
using testing::HttpPeer;

// A new key on each call; no test relies on a particular one.
dpop::SigningKey test_key() { return dpop::generate_signing_key().value(); }

// The nonce given here goes into the proofs from the first request on; without one the proofs have
// no nonce claim.
DpopHttpClient client_with(std::optional<std::string> nonce) {
  return dpop_http_client(net::create_http_client, test_key(), std::move(nonce), net::kSignInTimeouts)
      .value();
}

TEST(DpopHttpClient, KeepsTheFirstAcceptableNonceOfEachAnswer) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    int status;
    std::optional<std::string> kept;
  };
  // The status plays no part in whether a nonce is kept. A tab and the range from space to `~` are
  // accepted; a byte outside them drops the value whole instead of trimming it. In `\x01z` the `z`
  // also ends the hex escape, as it is no hex digit.
  const Case cases[] = {
      {"error answer", {"DPoP-Nonce: n-400"}, 400, "n-400"},
      {"success answer", {"DPoP-Nonce: n-200"}, 200, "n-200"},
      {"tab and printable bytes", {"DPoP-Nonce: a\tb ~!"}, 200, "a\tb ~!"},
      {"two headers", {"DPoP-Nonce: first", "dpop-nonce: second"}, 400, "first"},
      {"byte above 0x7e", {"DPoP-Nonce: caf\xc3\xa9"}, 400, std::nullopt},
      {"control byte", {std::string("DPoP-Nonce: a\x01z")}, 400, std::nullopt},
      {"no header", {}, 400, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh peer and client for each case, so a nonce kept earlier can't pass for this one's.
    HttpPeer peer([&c](const HttpPeer::Request&) { return http_response(c.status, c.headers, "{}"); });
    DpopHttpClient client = client_with(std::nullopt);
    const auto response = client.call({"POST", peer.origin() + "/token", {}, "a=b"});
    ASSERT_THAT(response, IsOk()) << c.name;
    EXPECT_EQ(response->status, c.status) << c.name;
    EXPECT_EQ(client.captured_nonce(), c.kept) << c.name;
  }
}

TEST(DpopHttpClient, AnInvalidNonceLeavesAnEarlierOneInTheSlot) {
  int calls = 0;
  HttpPeer peer([&calls](const HttpPeer::Request&) {
    // The first answer carries a valid nonce, the later one a byte above the printable range.
    return http_response(400, {++calls == 1 ? "DPoP-Nonce: good" : "DPoP-Nonce: b\xffz"});
  });
  DpopHttpClient client = client_with(std::nullopt);
  // Made before the first call, while the slot is still empty: had the copy its own slot, it would
  // stay empty.
  const DpopHttpClient copy = client;  // copies share the slot
  ASSERT_THAT(client.call({"POST", peer.origin() + "/token", {}, {}}), IsOk());
  ASSERT_THAT(client.call({"POST", peer.origin() + "/token", {}, {}}), IsOk());
  // One check for two rules: the copy sees the nonce of the first call, and the second answer
  // neither replaced nor cleared it.
  EXPECT_EQ(copy.captured_nonce(), "good");
}

TEST(DpopHttpClient, SignsEachRequestAndReplacesTheHeadersItOwns) {
  HttpPeer peer([](const HttpPeer::Request&) { return http_response(200); });
  DpopHttpClient with_nonce = client_with("server-nonce");
  // The lower-case method and `dpop` header are deliberate: the proof must name the method in
  // capitals, and the caller's stale header must be found whatever its case. `Accept` is not the
  // client's own and has to pass through.
  ASSERT_TRUE(
      with_nonce
          .call({"post",
                 peer.origin() + "/oidc/token?x=1",
                 {{"dpop", "stale"}, {"X-Velkora-Client-Id", "other"}, {"Accept", "application/json"}},
                 "a=b"})
          .ok());
  DpopHttpClient without = client_with(std::nullopt);
  ASSERT_THAT(without.call({"POST", peer.origin() + "/oidc/token", {}, "a=b"}), IsOk());

  const auto requests = peer.requests();
  ASSERT_EQ(requests.size(), 2u);
  const auto& first = requests[0];
  // A count of one shows that the caller's value was replaced and not sent beside the new one.
  EXPECT_EQ(first.count("DPoP"), 1u);
  EXPECT_EQ(first.count("X-Velkora-Client-Id"), 1u);
  EXPECT_EQ(first.header("X-Velkora-Client-Id"), "com.velkora.desktop");
  EXPECT_EQ(first.header("X-Velkora-Client-Version"), kClientVersion);
  EXPECT_EQ(first.header("Accept"), "application/json");
  const nlohmann::json claims = testing::jws_claims(first.header("DPoP"));
  EXPECT_EQ(claims["htm"], "POST");
  EXPECT_EQ(claims["htu"], peer.origin() + "/oidc/token?x=1");
  EXPECT_EQ(claims["nonce"], "server-nonce");
  // `ath` is the hash of an access token, and these requests carry none.
  EXPECT_FALSE(claims.contains("ath"));
  EXPECT_FALSE(testing::jws_claims(requests[1].header("DPoP")).contains("nonce"));
  EXPECT_NE(first.header("DPoP"), requests[1].header("DPoP"));
}

TEST(DpopHttpClient, ReturnsRedirectsAsTheyAre) {
  // Other paths answer 200, so a followed redirect would show both in the status and as a second
  // recorded request.
  HttpPeer peer([](const HttpPeer::Request& request) {
    return request.target == "/token" ? http_response(302, {"Location: /elsewhere"}) : http_response(200);
  });
  DpopHttpClient client = client_with(std::nullopt);
  const auto response = client.call({"POST", peer.origin() + "/token", {}, {}});
  ASSERT_THAT(response, IsOk());
  EXPECT_EQ(response->status, 302);
  EXPECT_EQ(peer.requests().size(), 1u);
}

TEST(DpopHttpClient, ReportsAnHttpClientThatCannotBeMade) {
  // The factory fails while the client is being built, so the error comes from dpop_http_client
  // itself, with its prefix, and not from a later call.
  const net::HttpClientFactory broken =
      [](const net::HttpClientOptions&) -> Result<std::unique_ptr<net::HttpClient>> {
    return make_error("no handles left");
  };
  const auto client = dpop_http_client(broken, test_key(), std::nullopt, net::kSignInTimeouts);
  ASSERT_THAT(client, IsErrorWith("Failed to initialize OAuth client: no handles left"));
}

}  // namespace
}  // namespace velkora::auth
