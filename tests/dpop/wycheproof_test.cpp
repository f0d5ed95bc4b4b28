// Project Wycheproof vectors run through the verifier that checks our proofs, so that verifier's R || S
// handling (and its refusal of malformed signatures) is established before it vouches for anything we sign.
#include <botan/hex.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "es256_verifier.hpp"

namespace velkora::dpop {
namespace {

using nlohmann::json;

json load_vectors(const std::string& name) {
  const std::string path = std::string(VELKORA_TEST_DATA_DIR) + "/wycheproof/" + name;
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return json::object();
  }
  return json::parse(in);
}

TEST(DpopWycheproof, EcdsaP256Sha256P1363) {
  const json vectors = load_vectors("ecdsa_secp256r1_sha256_p1363_test.json");
  int checked = 0;
  for (const auto& group : vectors.value("testGroups", json::array())) {
    ASSERT_EQ(group.at("publicKey").at("curve"), "secp256r1");
    ASSERT_EQ(group.at("sha"), "SHA-256");
    const auto point = Botan::hex_decode(group.at("publicKey").at("uncompressed").get<std::string>());
    for (const auto& test : group.at("tests")) {
      const auto message = Botan::hex_decode(test.at("msg").get<std::string>());
      const auto signature = Botan::hex_decode(test.at("sig").get<std::string>());
      const std::string result = test.at("result");
      ASSERT_NE(result, "acceptable") << "no case of this file is left open";
      EXPECT_EQ(testing::verify_es256(point, message, signature), result == "valid")
          << "tcId " << test.at("tcId") << ": " << test.at("comment");
      ++checked;
    }
  }
  EXPECT_EQ(checked, vectors.value("numberOfTests", -1));
}

// The ES256 groups apply; the groups about key `use` and `key_ops` test key-set policy, which has no place
// here.
TEST(DpopWycheproof, JsonWebSignatureEs256) {
  const json vectors = load_vectors("json_web_signature_test.json");
  int checked = 0;
  for (const auto& group : vectors.value("testGroups", json::array())) {
    const std::string comment = group.value("comment", "");
    if (comment != "es256" && comment != "SpecialCaseEs256") continue;
    for (const auto& test : group.at("tests")) {
      const std::string result = test.at("result");
      EXPECT_EQ(testing::verify_compact_es256(test.at("jws").get<std::string>(), group.at("public")),
                result == "valid")
          << "tcId " << test.at("tcId") << ": " << test.at("comment");
      ++checked;
    }
  }
  EXPECT_EQ(checked, 15 + 24);
}

}  // namespace
}  // namespace velkora::dpop
