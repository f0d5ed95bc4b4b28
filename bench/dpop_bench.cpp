// DPoP proof signing against the bare P-256 signature it is built on. Goal: BM_DpopSign within 1.2x of
// BM_BareEcdsaP256; items_per_second of BM_DpopSign is proofs per second.
#include <benchmark/benchmark.h>
#include <botan/ecdsa.h>
#include <botan/hash.h>
#include <botan/hex.h>
#include <botan/pubkey.h>
#include <botan/system_rng.h>

#include <string>

#include "dpop/proof.hpp"

namespace {

const std::string kScalarHex = "C9AFA9D845BA75166B5C215767B1D6934E50C3DB36E89B127B8A622B120F6721";
const std::string kMethod = "POST";
const std::string kUrl = "https://api.velkora.example/graphql";
const std::string kNonce = "eyJ7S_zG.eyJH0-Z.HX4w-7v";
// A typical JWT access token is a little under a kilobyte.
const std::string kAccessToken = std::string(880, 'A') + ".sig";

void BM_DpopSign(benchmark::State& state) {
  const auto key = velkora::dpop::signing_key_from_bytes(Botan::hex_decode(kScalarHex));
  if (!key) {
    state.SkipWithError(key.error().c_str());
    return;
  }
  for (auto _ : state) {
    auto proof = velkora::dpop::sign(*key, kMethod, kUrl, kAccessToken, kNonce);
    if (!proof) {
      state.SkipWithError(proof.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(proof);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DpopSign);

// One ES256 signature over a ready 32-byte digest with a signer prepared once: the floor for BM_DpopSign.
void BM_BareEcdsaP256(benchmark::State& state) {
  Botan::System_RNG rng;
  const Botan::ECDSA_PrivateKey key(rng, Botan::EC_Group("secp256r1"), Botan::BigInt("0x" + kScalarHex));
  // Digest of a signing input of a proof's usual size.
  const auto digest = Botan::HashFunction::create_or_throw("SHA-256")->process(std::string(620, 'e'));
  Botan::PK_Signer signer(key, rng, "Raw(SHA-256)", Botan::IEEE_1363);
  for (auto _ : state) {
    auto signature = signer.sign_message(digest, rng);
    benchmark::DoNotOptimize(signature);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareEcdsaP256);

}  // namespace

BENCHMARK_MAIN();
