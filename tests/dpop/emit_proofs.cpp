// Prints proofs for tests/dpop/interop/verify_proofs.mjs: per key its thumbprint and proofs with the inputs
// used.
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "dpop/jwk.hpp"
#include "dpop/proof.hpp"

namespace {

using velkora::dpop::SigningKey;

// The views point at string literals, which live as long as the program. An empty optional means
// that the argument is not given, which is not the same as an empty text.
struct ProofCase {
  std::string_view method;
  std::string_view htu;
  std::optional<std::string_view> access_token;
  std::optional<std::string_view> nonce;
};

// The rows vary what a signer may have to normalise or leave out: the case of the method, a query
// in the URL, bytes outside ASCII, and a nonce that is present but empty.
constexpr ProofCase kCases[] = {
    {"post", "https://server.example.com/token", std::nullopt, std::nullopt},
    {"GET", "https://api.example.com/v1/items/42", "Kz~8mXK1EalYznwH-LC-1fBAo.4Ljp~zsPE_NeO.gxU",
     "eyJ7S_zG.eyJH0-Z.HX4w-7v"},
    {"Patch", "https://server.example.com/token?a=b/c", std::nullopt, ""},
    {"get", "https://api.example.com/caf\xc3\xa9", "token", std::nullopt},
};

// Gives up at the first proof that fails, so a key never appears with part of its proofs. Messages
// go to stderr, because stdout is kept for the JSON.
std::optional<nlohmann::json> key_entry(const char* name, const SigningKey& key) {
  const auto jkt = velkora::dpop::thumbprint(key);
  if (!jkt) return std::nullopt;
  nlohmann::json proofs = nlohmann::json::array();
  for (const auto& c : kCases) {
    const auto proof = velkora::dpop::sign(key, c.method, c.htu, c.access_token, c.nonce);
    if (!proof) {
      std::cerr << name << ": " << proof.error() << "\n";
      return std::nullopt;
    }
    // Method and URL are recorded as they were passed in, not as the proof spells them.
    nlohmann::json entry{{"proof", *proof}, {"method", c.method}, {"htu", c.htu}};
    // An absent value leaves its member out instead of writing null; the empty nonce is still
    // written.
    if (c.access_token) entry["accessToken"] = *c.access_token;
    if (c.nonce) entry["nonce"] = *c.nonce;
    proofs.push_back(std::move(entry));
  }
  return nlohmann::json{{"name", name}, {"thumbprint", *jkt}, {"proofs", std::move(proofs)}};
}

}  // namespace

int main() {
  auto fresh = velkora::dpop::generate_signing_key();
  // 379 * G has an x coordinate below 2^248, 43 * G a y coordinate below 2^248: their JWK texts start with
  // "A".
  std::vector<std::uint8_t> scalar_379(24, 0);
  // Scalars are big-endian: 0x01 * 256 + 0x7b = 379 in the last two of 24 bytes. Both fixed keys
  // are shorter than 32 bytes, so they also go through the padding of short input.
  scalar_379[22] = 0x01;
  scalar_379[23] = 0x7b;
  std::vector<std::uint8_t> scalar_43(31, 0);
  scalar_43[30] = 43;
  auto small_x = velkora::dpop::signing_key_from_bytes(scalar_379);
  auto small_y = velkora::dpop::signing_key_from_bytes(scalar_43);
  if (!fresh || !small_x || !small_y) {
    std::cerr << "cannot make the keys\n";
    return 1;
  }
  nlohmann::json keys = nlohmann::json::array();
  // The pairs hold references, so the keys are not copied and must outlive the loop.
  for (const auto& [name, key] : {std::pair<const char*, const SigningKey&>{"fresh", *fresh},
                                  {"x with a leading zero byte", *small_x},
                                  {"y with a leading zero byte", *small_y}}) {
    auto entry = key_entry(name, key);
    if (!entry) return 1;
    keys.push_back(std::move(*entry));
  }
  // Printed only after each key has succeeded; a failure exits with 1 and leaves stdout empty.
  std::cout << keys.dump() << "\n";
  return 0;
}
