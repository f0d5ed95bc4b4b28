#include "platform/http_client.hpp"

#include <gtest/gtest.h>

#include "net/http_peer.hpp"

namespace velkora::platform {
namespace {

using testing::http_response;
using testing::HttpPeer;

std::unique_ptr<HttpClient> client(bool follow_redirects = false) {
  auto created = create_http_client(HttpClientOptions{.follow_redirects = follow_redirects});
  EXPECT_TRUE(created.ok());
  return std::move(created.value());
}

TEST(HttpClient, SendsMethodHeadersAndBodyAndReadsTheWholeAnswer) {
  HttpPeer peer([](const HttpPeer::Request&) {
    return http_response(201, {"X-One: first", "x-one: second", "X-Padded:   spaced value  "},
                         std::string(70000, 'b'));
  });
  const auto response = client()->send({"POST",
                                        peer.origin() + "/token?x=1",
                                        {{"Content-Type", "text/plain"}, {"X-Empty", ""}},
                                        std::string(5000, 'a')});
  ASSERT_TRUE(response.ok()) << response.error();
  EXPECT_EQ(response->status, 201);
  EXPECT_EQ(response->body, std::string(70000, 'b'));
  ASSERT_NE(response->header("x-ONE"), nullptr);
  EXPECT_EQ(*response->header("x-ONE"), "first");
  EXPECT_EQ(*response->header("X-Padded"), "spaced value");
  EXPECT_EQ(response->header("Missing"), nullptr);

  const auto requests = peer.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/token?x=1");
  EXPECT_EQ(requests[0].header("Content-Type"), "text/plain");
  EXPECT_EQ(requests[0].count("X-Empty"), 1u);
  // A large body goes at once, without waiting for "100 Continue".
  EXPECT_EQ(requests[0].count("Expect"), 0u);
  EXPECT_EQ(requests[0].body, std::string(5000, 'a'));
}

TEST(HttpClient, ReturnsRedirectsUnlessAskedToFollowThem) {
  HttpPeer peer([](const HttpPeer::Request& request) {
    if (request.target == "/moved") return http_response(302, {"Location: /here"});
    return http_response(200, {}, "arrived");
  });
  const auto kept = client()->send({"GET", peer.origin() + "/moved", {}, {}});
  ASSERT_TRUE(kept.ok());
  EXPECT_EQ(kept->status, 302);
  EXPECT_EQ(*kept->header("Location"), "/here");
  EXPECT_EQ(peer.requests().size(), 1u);

  const auto followed = client(true)->send({"GET", peer.origin() + "/moved", {}, {}});
  ASSERT_TRUE(followed.ok());
  EXPECT_EQ(followed->status, 200);
  EXPECT_EQ(followed->body, "arrived");
  // Only the final answer's headers remain.
  EXPECT_EQ(followed->header("Location"), nullptr);
}

TEST(HttpClient, ReportsWhyNoAnswerCame) {
  int port = 0;
  {
    HttpPeer closed([](const HttpPeer::Request&) { return std::string(); });
    port = closed.port();
  }
  const auto refused = client()->send({"GET", "http://127.0.0.1:" + std::to_string(port) + "/", {}, {}});
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("127.0.0.1"), std::string::npos) << refused.error();

  // Only http and https are spoken, so an address from an answer can never read a local file.
  const auto file = client()->send({"GET", "file:///etc/hostname", {}, {}});
  ASSERT_FALSE(file.ok());
}

TEST(HttpClient, RecognisesJsonContentTypes) {
  for (const char* type : {"application/json", "Application/JSON; charset=utf-8", "application/jwk-set+json",
                           " application/json "}) {
    EXPECT_TRUE(is_json_content_type(type)) << type;
  }
  for (const char* type : {"text/html", "application/jsonp", "text/json", "", "application/+jsonx"}) {
    EXPECT_FALSE(is_json_content_type(type)) << type;
  }
}

}  // namespace
}  // namespace velkora::platform
