// DPoP proofs against OpenSSL's own P-256 signature, measured in the same process: BM_OpenSslEcdsaP256 signs
// a ready 32-byte digest with a context prepared once (random nonce), the floor for everything else here.
// Goals: BM_DpopSign (a whole proof) within 1.5x of it, BM_AuthorizationHeaders (the command as the bridge
// calls it: URL checks, stored-session read from the open vault, key, proof) within 2.5x. The ratios of the
// medians are printed at the end.
#include <benchmark/benchmark.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "auth/authorization_headers.hpp"
#include "auth/session_status.hpp"
#include "dpop/ecdsa_p256.hpp"
#include "dpop/proof.hpp"
#include "dpop/rfc6979.hpp"
#include "memory_keychain.hpp"

namespace {

// The RFC 6979 A.2.5 key.
constexpr std::array<std::uint8_t, 32> kScalar = {
    0xC9, 0xAF, 0xA9, 0xD8, 0x45, 0xBA, 0x75, 0x16, 0x6B, 0x5C, 0x21, 0x57, 0x67, 0xB1, 0xD6, 0x93,
    0x4E, 0x50, 0xC3, 0xDB, 0x36, 0xE8, 0x9B, 0x12, 0x7B, 0x8A, 0x62, 0x2B, 0x12, 0x0F, 0x67, 0x21};
const std::string kMethod = "POST";
const std::string kUrl = "https://api.velkora.test/graphql";
const std::string kNonce = "eyJ7S_zG.eyJH0-Z.HX4w-7v";
// A typical JWT access token is a little under a kilobyte.
const std::string kAccessToken = std::string(880, 'A') + ".sig";
// Digest of a signing input of a proof's usual size.
constexpr std::array<std::uint8_t, 32> kDigest = {
    0x5e, 0x88, 0x48, 0x98, 0xda, 0x28, 0x04, 0x71, 0x51, 0xd0, 0xe5, 0x6f, 0x8d, 0xc6, 0x29, 0x27,
    0x73, 0x60, 0x3d, 0x0d, 0x6a, 0xab, 0xbd, 0xd6, 0x2a, 0x11, 0xef, 0x72, 0x1d, 0x15, 0x42, 0xd8};

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyContextFree {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};

// The same key as an OpenSSL EVP key.
std::unique_ptr<EVP_PKEY, PkeyFree> openssl_key() {
  const auto point = velkora::dpop::p256_public_point(kScalar);
  if (!point) return nullptr;
  std::vector<std::uint8_t> encoded{0x04};
  encoded.insert(encoded.end(), point->x.begin(), point->x.end());
  encoded.insert(encoded.end(), point->y.begin(), point->y.end());
  BIGNUM* private_value = BN_bin2bn(kScalar.data(), kScalar.size(), nullptr);
  OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
  OSSL_PARAM_BLD_push_utf8_string(builder, OSSL_PKEY_PARAM_GROUP_NAME, "P-256", 0);
  OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_PRIV_KEY, private_value);
  OSSL_PARAM_BLD_push_octet_string(builder, OSSL_PKEY_PARAM_PUB_KEY, encoded.data(), encoded.size());
  OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(builder);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr);
  EVP_PKEY* key = nullptr;
  if (ctx == nullptr || params == nullptr || EVP_PKEY_fromdata_init(ctx) != 1 ||
      EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_KEYPAIR, params) != 1) {
    key = nullptr;
  }
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(builder);
  BN_clear_free(private_value);
  return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

void BM_OpenSslEcdsaP256(benchmark::State& state) {
  const auto key = openssl_key();
  const std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> ctx(key ? EVP_PKEY_CTX_new(key.get(), nullptr)
                                                               : nullptr);
  if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1) {
    state.SkipWithError("OpenSSL could not prepare the key");
    return;
  }
  std::array<std::uint8_t, 80> signature{};
  for (auto _ : state) {
    std::size_t length = signature.size();
    if (EVP_PKEY_sign(ctx.get(), signature.data(), &length, kDigest.data(), kDigest.size()) != 1) {
      state.SkipWithError("OpenSSL could not sign");
      return;
    }
    benchmark::DoNotOptimize(signature);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenSslEcdsaP256);

// The signature alone: RFC 6979 nonce, k * G, the scalar arithmetic.
void BM_Es256SignDigest(benchmark::State& state) {
  for (auto _ : state) {
    auto signature = velkora::dpop::p256_sign_digest(kScalar, kDigest);
    if (!signature) {
      state.SkipWithError(signature.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(signature);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Es256SignDigest);

void BM_Rfc6979Nonce(benchmark::State& state) {
  std::array<std::uint8_t, 32> k{};
  for (auto _ : state) {
    auto nonces = velkora::dpop::Rfc6979Nonces::create(velkora::dpop::kP256Order, kScalar, kDigest);
    if (!nonces || !nonces->next(k)) {
      state.SkipWithError("no nonce");
      return;
    }
    benchmark::DoNotOptimize(k);
  }
}
BENCHMARK(BM_Rfc6979Nonce);

// A whole proof: header and claims JSON, base64url, the SHA-256 of the token and of the signing input, the
// signature; items_per_second is proofs per second.
void BM_DpopSign(benchmark::State& state) {
  const auto key = velkora::dpop::signing_key_from_bytes(kScalar);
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

// Reading the key back from its stored bytes: guarded memory and the public point.
void BM_SigningKeyFromBytes(benchmark::State& state) {
  for (auto _ : state) {
    auto key = velkora::dpop::signing_key_from_bytes(kScalar);
    if (!key) {
      state.SkipWithError(key.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_SigningKeyFromBytes);

// A signed-in state in a folder of its own, its vault already open (as after the first request).
class SignedInState {
 public:
  SignedInState() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dpop-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    auto state = velkora::auth::initialize_in(dir_);
    auto key = velkora::dpop::signing_key_from_bytes(kScalar);
    if (!state || !key) return;
    state_ = std::move(*state);
    const velkora::auth::TokenResponse tokens{kAccessToken, "DPoP", 3600, std::string(700, 'r'), {}, {}};
    ready_ = velkora::auth::apply_token_response(*state_, keychain_, tokens, *key, kNonce).ok();
  }
  ~SignedInState() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  SignedInState(const SignedInState&) = delete;
  SignedInState& operator=(const SignedInState&) = delete;

  bool ready() const { return ready_; }
  const velkora::auth::DesktopAuthState& state() const { return *state_; }
  velkora::testing::MemoryKeychain& keychain() { return keychain_; }

 private:
  std::filesystem::path dir_;
  std::optional<velkora::auth::DesktopAuthState> state_;
  velkora::testing::MemoryKeychain keychain_;
  bool ready_ = false;
};

void BM_AuthorizationHeaders(benchmark::State& state) {
  setenv("VELKORA_API_ORIGINS", "https://api.velkora.test", 1);
  SignedInState signed_in;
  if (!signed_in.ready()) {
    state.SkipWithError("could not sign in");
    return;
  }
  for (auto _ : state) {
    auto headers = velkora::auth::authorization_headers(signed_in.state(), signed_in.keychain(), kMethod,
                                                        std::nullopt, kUrl + "?op=Doc");
    if (!headers) {
      state.SkipWithError(headers.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(headers);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AuthorizationHeaders);

// The console output, then each goal's ratio of medians (of means when run without repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto ratio = [this](const char* name, double goal) {
      const auto it = times_.find(name);
      const auto base = times_.find("BM_OpenSslEcdsaP256");
      if (it == times_.end() || base == times_.end()) return;
      std::printf("%s / BM_OpenSslEcdsaP256: %.2f (goal <= %.1f)\n", name, it->second / base->second, goal);
    };
    ratio("BM_DpopSign", 1.5);
    ratio("BM_AuthorizationHeaders", 2.5);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
