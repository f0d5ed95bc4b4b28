/*
 * Checks the public JWK made from a signing key and the thumbprint computed over such a JWK.
 * Thumbprints are compared with fixed values, both for a JWK given as JSON and for a signing key,
 * and JWKs that lack a coordinate must give an error naming it.
 */
#include "dpop/jwk.hpp"

#include <gtest/gtest.h>

#include "test_keys.hpp"

namespace velkora::dpop {
namespace {

using nlohmann::json;

TEST(PublicJwk, HasExactlyTheFourMembers) {
  const auto jwk = public_jwk(testing::key_from_hex(testing::kRfc6979Scalar));
  // The JSON library keeps members sorted by name, so the whole text can be compared. That also
  // shows that no further member, such as the private one, is present.
  EXPECT_EQ(jwk.dump(), std::string(R"({"crv":"P-256","kty":"EC","x":")") + std::string(testing::kRfc6979X) +
                            R"(","y":")" + std::string(testing::kRfc6979Y) + R"("})");
}

// RFC 9449 section 6.1 gives this EC key's thumbprint ("jkt"); extra members and member order do not count.
TEST(JwkThumbprint, MatchesTheRfc9449Example) {
  const auto jwk = json::parse(R"({"kty":"EC","x":"l8tFrhx-34tV3hRICRDY9zCkDlpBhF42UQUfWVAWBFs",
                                   "y":"9VE4jf_Ok_o64zbTTlcuNJajHmt6v9TDVrU0CdvGRDA","crv":"P-256",
                                   "kid":"ignored","alg":"ES256"})");
  const auto jkt = jwk_thumbprint(jwk);
  ASSERT_TRUE(jkt) << jkt.error();
  EXPECT_EQ(*jkt, "0ZcOCORZNYy-DWpqq30jZyJGHTN0d2HglBV3uiguA4I");
}

TEST(JwkThumbprint, NamesTheMissingCoordinate) {
  // A coordinate of the wrong type counts as missing, just like an absent one, and x is looked at
  // before y. An array has no members, so it fails on x too.
  const struct {
    const char* jwk;
    const char* error;
  } cases[] = {
      {R"({"crv":"P-256","kty":"EC","y":"eQ"})", "DPoP JWK is missing x"},
      {R"({"crv":"P-256","kty":"EC","x":7,"y":"eQ"})", "DPoP JWK is missing x"},
      {R"({"crv":"P-256","kty":"EC","x":"YP"})", "DPoP JWK is missing y"},
      {R"({"crv":"P-256","kty":"EC","x":"YP","y":null})", "DPoP JWK is missing y"},
      {R"(["x","y"])", "DPoP JWK is missing x"},
  };
  for (const auto& c : cases) {
    // The parse throws on malformed text, so each row has to be valid JSON.
    const auto jkt = jwk_thumbprint(json::parse(c.jwk));
    ASSERT_FALSE(jkt) << c.jwk;
    EXPECT_EQ(jkt.error(), c.error) << c.jwk;
  }
}

// The expected value is SHA-256 over the RFC 7638 canonical text, computed outside this code base.
TEST(DpopThumbprint, OfTheRfc6979Key) {
  const auto jkt = thumbprint(testing::key_from_hex(testing::kRfc6979Scalar));
  ASSERT_TRUE(jkt) << jkt.error();
  EXPECT_EQ(*jkt, "DOvxvJiAdIqVWIkFt5hDtCunXLF0BV4-JGv4f-ALSm0");
}

}  // namespace
}  // namespace velkora::dpop
