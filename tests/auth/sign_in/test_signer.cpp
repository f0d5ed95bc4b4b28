/*
 * Makes one RSA and one P-256 key pair per process, publishes their public halves as a JSON key
 * set and signs compact JWS tokens with the private halves. Because jwks and sign read the same
 * shared keys, a token signed in one place verifies against a key set fetched in another. The
 * at_hash helper needs no key and stands apart from them.
 */
#include "test_signer.hpp"

#include <botan/auto_rng.h>
#include <botan/ec_group.h>
#include <botan/ecdsa.h>
#include <botan/hash.h>
#include <botan/mac.h>
#include <botan/pubkey.h>
#include <botan/rsa.h>

#include "base/base64.hpp"

namespace velkora::testing {

struct TestSigner::Keys {
  // Declared first because both keys draw on it while they are being initialised.
  Botan::AutoSeeded_RNG rng;
  Botan::RSA_PrivateKey rsa{rng, 2048};
  Botan::ECDSA_PrivateKey ec{rng, Botan::EC_Group("secp256r1")};
};

namespace {

std::string b64(const std::vector<std::uint8_t>& bytes) {
  return base::base64_encode(bytes, base::Base64Variant::url);
}

// Encodes the number big-endian without leading zero bytes, the form a JWK wants for `n` and `e`:
// 65537 is the bytes 01 00 01 and becomes "AQAB".
std::string b64(const Botan::BigInt& value) { return b64(Botan::BigInt::encode(value)); }

// Borrows the text without copying it, so the string must outlive the span.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

const TestSigner& TestSigner::instance() {
  static const TestSigner signer;
  return signer;
}

TestSigner::TestSigner() : keys_(std::make_shared<Keys>()) {}

nlohmann::json TestSigner::jwks() const {
  // An uncompressed P-256 point has 65 bytes: a 04 marker, 32 of x and 32 of y. Cutting by
  // position keeps leading zeros, which a JWK coordinate needs and the BigInt overload would drop.
  const auto point = keys_->ec.public_point().encode(Botan::PointGFp::UNCOMPRESSED);
  const std::vector<std::uint8_t> x(point.begin() + 1, point.begin() + 33);
  const std::vector<std::uint8_t> y(point.begin() + 33, point.end());
  return {{"keys",
           {{{"kty", "RSA"},
             {"kid", "rsa-1"},
             {"alg", "RS256"},
             {"use", "sig"},
             {"n", b64(keys_->rsa.get_n())},
             {"e", b64(keys_->rsa.get_e())}},
            {{"kty", "EC"},
             {"kid", "ec-1"},
             {"alg", "ES256"},
             {"use", "sig"},
             {"crv", "P-256"},
             {"x", b64(x)},
             {"y", b64(y)}}}}};
}

std::string TestSigner::sign(const nlohmann::json& header, const nlohmann::json& claims) const {
  const std::string input = base::base64_encode(header.dump(), base::Base64Variant::url) + "." +
                            base::base64_encode(claims.dump(), base::Base64Variant::url);
  // An `alg` that matches none of the branches leaves the signature empty, so the token ends in a
  // dot.
  const std::string alg = header.value("alg", "");
  std::vector<std::uint8_t> signature;
  // The generator in Keys can't be used here, as keys_ gives only const access and drawing random
  // bytes changes the generator.
  Botan::AutoSeeded_RNG rng;
  if (alg == "RS256") {
    Botan::PK_Signer signer(keys_->rsa, rng, "EMSA3(SHA-256)");
    signature = signer.sign_message(bytes_of(input).data(), input.size(), rng);
  } else if (alg == "ES256") {
    // IEEE_1363 gives r and s side by side, 64 bytes for P-256, as JWS requires for ES256. A DER
    // signature would not verify.
    Botan::PK_Signer signer(keys_->ec, rng, "EMSA1(SHA-256)", Botan::IEEE_1363);
    signature = signer.sign_message(bytes_of(input).data(), input.size(), rng);
  } else if (alg == "HS256") {
    auto mac = Botan::MessageAuthenticationCode::create_or_throw("HMAC(SHA-256)");
    const std::string secret = "a shared secret";
    mac->set_key(bytes_of(secret).data(), secret.size());
    mac->update(bytes_of(input).data(), input.size());
    const auto tag = mac->final();
    signature.assign(tag.begin(), tag.end());
  }
  return input + "." + b64(signature);
}

std::string sha256_at_hash(const std::string& access_token) {
  const auto hash = Botan::HashFunction::create_or_throw("SHA-256");
  hash->update(bytes_of(access_token).data(), access_token.size());
  const auto digest = hash->final();
  // Takes the left half of the digest, 16 of its 32 bytes, which gives 22 characters without
  // padding.
  return base::base64_encode(std::span(digest.data(), 16), base::Base64Variant::url);
}

}  // namespace velkora::testing
