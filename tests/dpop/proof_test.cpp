/*
 * Pins the exact text of DPoP proofs and the inputs for which none is made. Most tests call
 * sign_at with a fixed key, clock and jti, so that header and claims can be compared as whole
 * strings; one calls sign, which picks time and jti itself, and compares two results with each
 * other. The fixture's open verifies a proof's signature before it hands back the decoded texts,
 * and claims_of chains sign_at and open for tests that look at the claims alone.
 */
#include "dpop/proof.hpp"

#include <gtest/gtest.h>

#include "base/base64.hpp"
#include "dpop/jwk.hpp"
#include "es256_verifier.hpp"
#include "test_keys.hpp"

namespace velkora::dpop {
namespace {

using nlohmann::json;
using std::chrono::seconds;
using std::chrono::system_clock;

// Sixteen bytes make five groups of three (20 characters) plus one byte (2 characters), so the
// unpadded base64url text has 22. The first group 00 01 02 becomes "AAEC" and the last byte 0F
// becomes "Dw".
constexpr Jti kJti{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::string_view kJtiText = "AAECAwQFBgcICQoLDA0ODw";
// 2023-11-14T22:13:20.999Z: the fraction must be cut off.
const system_clock::time_point kNow =
    system_clock::time_point(seconds(1700000000)) + std::chrono::milliseconds(999);

// RFC 9449 section 7.1: an access token and its `ath`.
constexpr std::string_view kRfcAccessToken = "Kz~8mXK1EalYznwH-LC-1fBAo.4Ljp~zsPE_NeO.gxU";
constexpr std::string_view kRfcAth = "fUHyO2r2Z3DZ53EsNrWBb0xWXoaNy59IiKCAqksmQEo";

class DpopProof : public ::testing::Test {
 protected:
  const SigningKey key_ = testing::key_from_hex(testing::kRfc6979Scalar);

  // Decodes a proof, checks its signature against the key's JWK, and returns the header and claims texts.
  std::pair<std::string, std::string> open(const std::string& proof) const {
    // A proof that cannot be split records a failure and yields two empty strings, so callers that
    // parse the claims as JSON then fail with a parse error as well.
    const auto decoded = testing::decode_compact_jws(proof);
    if (!decoded) {
      ADD_FAILURE() << "not a compact JWS: " << proof;
      return {};
    }
    EXPECT_EQ(decoded->signature.size(), kSignatureBytes);
    // Counts the characters after the last dot. 64 signature bytes are 21 groups of three and one
    // byte over, 21 * 4 + 2 = 86 characters, so padding would show up here.
    EXPECT_EQ(proof.size() - proof.rfind('.') - 1, 86u);
    EXPECT_TRUE(testing::verify_compact_es256(proof, public_jwk(key_))) << proof;
    return {decoded->header_text, decoded->payload_text};
  }

  std::string claims_of(std::string_view method, std::string_view uri, std::optional<std::string_view> token,
                        std::optional<std::string_view> nonce) const {
    // A refused signature is a non-fatal failure with an empty result, which lets a table-driven
    // test go on to its next row.
    const auto proof = sign_at(key_, kNow, kJti, method, uri, token, nonce);
    if (!proof) {
      ADD_FAILURE() << proof.error();
      return {};
    }
    return open(*proof).second;
  }
};

TEST_F(DpopProof, HeaderCarriesAlgJwkAndTyp) {
  const auto proof = sign_at(key_, kNow, kJti, "GET", "https://api.example.com/", std::nullopt, std::nullopt);
  ASSERT_TRUE(proof) << proof.error();
  // Comparing the whole text rather than parsed JSON also fixes the member order and the absence
  // of whitespace.
  EXPECT_EQ(open(*proof).first, std::string(R"({"alg":"ES256","jwk":{"crv":"P-256","kty":"EC","x":")") +
                                    std::string(testing::kRfc6979X) + R"(","y":")" +
                                    std::string(testing::kRfc6979Y) + R"("},"typ":"dpop+jwt"})");
}

// Members sorted by name whatever is present; "/" and "?" stay unescaped; strings otherwise escaped as JSON
// does.
TEST_F(DpopProof, ClaimsTextForEachCombination) {
  // Each expected text is written out in full. An absent optional leaves its member out, while an
  // empty one keeps it, and iat is 1700000000 although the clock stands 999 ms later.
  const std::string jti(kJtiText);
  const struct {
    const char* name;
    std::string_view method;
    std::string_view uri;
    std::optional<std::string_view> token;
    std::optional<std::string_view> nonce;
    std::string expected;
  } cases[] = {
      {"neither token nor nonce", "GET", "https://api.example.com/v1/items", std::nullopt, std::nullopt,
       R"({"htm":"GET","htu":"https://api.example.com/v1/items","iat":1700000000,"jti":")" + jti + R"("})"},
      {"token and nonce", "GET", "https://resource.example.org/protectedresource", kRfcAccessToken,
       "eyJ7S_zG.eyJH0-Z.HX4w-7v",
       R"({"ath":")" + std::string(kRfcAth) +
           R"(","htm":"GET","htu":"https://resource.example.org/protectedresource","iat":1700000000,"jti":")" +
           jti + R"(","nonce":"eyJ7S_zG.eyJH0-Z.HX4w-7v"})"},
      {"nonce only, URL with slashes and a query", "post", "https://server.example.com/a/b?c=d/e",
       std::nullopt, "n",
       R"({"htm":"POST","htu":"https://server.example.com/a/b?c=d/e","iat":1700000000,"jti":")" + jti +
           R"(","nonce":"n"})"},
      {"token only", "PUT", "https://api.example.com/", "t", std::nullopt,
       R"({"ath":"47mKTaMaEn1L3m5DAz9muidMqw636xxw7EFAK_YnPdg","htm":"PUT","htu":"https://api.example.com/","iat":1700000000,"jti":")" +
           jti + R"("})"},
      {"empty nonce is still a nonce", "GET", "https://api.example.com/", std::nullopt, "",
       R"({"htm":"GET","htu":"https://api.example.com/","iat":1700000000,"jti":")" + jti +
           R"(","nonce":""})"},
      {"nonce with a quote, backslash and line break", "GET", "https://api.example.com/", std::nullopt,
       "a\"b\\c\nd",
       R"({"htm":"GET","htu":"https://api.example.com/","iat":1700000000,"jti":")" + jti +
           R"(","nonce":"a\"b\\c\nd"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(claims_of(c.method, c.uri, c.token, c.nonce), c.expected) << c.name;
  }
}

TEST_F(DpopProof, MethodIsUpperCasedInAsciiOnly) {
  // The last row holds a two-byte UTF-8 letter. Both bytes must pass unchanged: altering either
  // one would change the letter or break the encoding, and the claims could no longer be encoded
  // as JSON.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"post", "POST"},
      {"gEt", "GET"},
      {"DELETE", "DELETE"},
      {"m-search", "M-SEARCH"},
      {"p\xc3\xa4tch", "P\xc3\xa4TCH"},
  };
  for (const auto& [method, htm] : cases) {
    const auto claims =
        json::parse(claims_of(method, "https://api.example.com/", std::nullopt, std::nullopt));
    EXPECT_EQ(claims.at("htm"), htm) << method;
  }
}

TEST_F(DpopProof, SameJtiAndSecondGiveTheSameProof) {
  const auto first = sign_at(key_, kNow, kJti, "GET", "https://api.example.com/", "token", "nonce");
  // 500 ms earlier is still within second 1700000000 (.499 instead of .999), so the claims are
  // identical. Equal proofs then also require a signature without fresh randomness, since the
  // comparison covers all three parts.
  const auto second = sign_at(key_, kNow - std::chrono::milliseconds(500), kJti, "GET",
                              "https://api.example.com/", "token", "nonce");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, *second);
}

TEST_F(DpopProof, FreshProofsDifferOnlyInJtiAndSignature) {
  // The two clock readings bracket both calls, because sign takes its time from the clock and the
  // exact iat cannot be known beforehand.
  const auto before = system_clock::now();
  const auto first = sign(key_, "GET", "https://api.example.com/", "token", "nonce");
  const auto second = sign(key_, "GET", "https://api.example.com/", "token", "nonce");
  const auto after = system_clock::now();
  ASSERT_TRUE(first) << first.error();
  ASSERT_TRUE(second) << second.error();

  const auto [header1, claims1_text] = open(*first);
  const auto [header2, claims2_text] = open(*second);
  EXPECT_EQ(header1, header2);
  auto claims1 = json::parse(claims1_text);
  auto claims2 = json::parse(claims2_text);
  const std::string jti1 = claims1.at("jti");
  const std::string jti2 = claims2.at("jti");
  EXPECT_NE(jti1, jti2);
  // 22 characters of unpadded base64url hold exactly 16 bytes; decoding also proves that the URL
  // alphabet was used.
  for (const auto& jti : {jti1, jti2}) {
    EXPECT_EQ(jti.size(), 22u);
    const auto bytes = base::base64_decode(jti, base::Base64Variant::url);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), kJtiBytes);
  }
  // The bounds are cut to whole seconds just like iat. With before at 100.9 s, an iat of 100 is
  // right, yet it would fail against the uncut value.
  const auto to_seconds = [](system_clock::time_point t) {
    return std::chrono::duration_cast<seconds>(t.time_since_epoch()).count();
  };
  const std::int64_t iat = claims1.at("iat");
  EXPECT_GE(iat, to_seconds(before));
  EXPECT_LE(iat, to_seconds(after));
  claims1.erase("jti");
  claims2.erase("jti");
  // The second may tick over between the two calls, so iat has to go as well before the remaining
  // claims are compared.
  claims1.erase("iat");
  claims2.erase("iat");
  EXPECT_EQ(claims1, claims2);
  // The jti is part of the signed text, so a different jti must lead to a different signature even
  // with the same key.
  EXPECT_NE(first->substr(first->rfind('.')), second->substr(second->rfind('.')));
}

TEST_F(DpopProof, ClockBeforeTheEpochIsRefused) {
  // One clock tick before the epoch is the hard case: a cast to seconds truncates toward zero and
  // would turn it into a valid-looking 0. The other offset is a full day.
  for (const auto offset :
       {system_clock::duration(-1), std::chrono::duration_cast<system_clock::duration>(seconds(-86400))}) {
    const auto proof = sign_at(key_, system_clock::time_point(offset), kJti, "GET",
                               "https://api.example.com/", std::nullopt, std::nullopt);
    ASSERT_FALSE(proof);
    EXPECT_TRUE(proof.error().starts_with("System clock is invalid: ")) << proof.error();
  }
  // The epoch itself is the first time accepted, with an iat of 0.
  const auto epoch = sign_at(key_, system_clock::time_point(), kJti, "GET", "https://a.example/",
                             std::nullopt, std::nullopt);
  ASSERT_TRUE(epoch) << epoch.error();
  EXPECT_EQ(json::parse(open(*epoch).second).at("iat"), 0);
}

TEST_F(DpopProof, ClaimsThatAreNotUtf8CannotBeEncoded) {
  const struct {
    std::string_view uri;
    std::optional<std::string_view> nonce;
  } cases[] = {{"https://api.example.com/\xff", std::nullopt}, {"https://api.example.com/", "\xc3"}};
  // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that is left unfinished.
  // One reaches the payload through the URL, the other through the nonce; only the start of the
  // error is fixed.
  for (const auto& c : cases) {
    const auto proof = sign_at(key_, kNow, kJti, "GET", c.uri, std::nullopt, c.nonce);
    ASSERT_FALSE(proof);
    EXPECT_TRUE(proof.error().starts_with("Failed to encode DPoP payload: ")) << proof.error();
  }
}

TEST(DpopAth, MatchesTheRfc9449Example) { EXPECT_EQ(ath(kRfcAccessToken), kRfcAth); }

}  // namespace
}  // namespace velkora::dpop
