// The session vault: opening it at work factor 0 (snapshot read, decrypted, records moved into guarded
// memory) and the two record reads of a session load from the open vault. Goal: BM_VaultLoad under 5 µs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "vault/store.hpp"

namespace {

constexpr std::array<std::uint8_t, 32> kKey{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb,
                                            0xcc, 0xdd, 0xee, 0xff, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                            0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10};
constexpr const char* kClient = "velkora-auth";

// A snapshot holding a session of the usual size: an opaque refresh token and a 32-byte key.
class SessionSnapshot {
 public:
  // Each failed step returns early and leaves `ready_` false, so callers need only the one check
  // through `ready()`.
  SessionSnapshot() {
    // mkdtemp overwrites the six X characters in place, hence a mutable string; `dir_` is set only
    // on success, which tells the destructor whether there is a folder to remove.
    std::string pattern = (std::filesystem::temp_directory_path() / "vault-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    // Set before the store is opened; the benchmarks do not set it themselves and count on the
    // snapshot being built first.
    if (!velkora::vault::set_snapshot_work_factor(0)) return;
    auto store = velkora::vault::Stronghold::open(path(), kKey);
    if (!store) return;
    auto client = store->create_client(kClient);
    if (!client) return;
    const std::string token(700, 'r');
    const std::vector<std::uint8_t> key(32, 0x42);
    // The && chain stops at the first failure, so save() runs only after both inserts have
    // succeeded.
    ready_ = (*client)->insert("refresh-token",
                               {reinterpret_cast<const std::uint8_t*>(token.data()), token.size()}) &&
             (*client)->insert("dpop-private-key", key) && store->save();
  }
  ~SessionSnapshot() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing filesystem_error, which
    // would end the program if it left a destructor.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  bool ready() const { return ready_; }
  std::filesystem::path path() const { return dir_ / "auth-v2.stronghold"; }

 private:
  std::filesystem::path dir_;
  bool ready_ = false;
};

void BM_VaultOpen(benchmark::State& state) {
  const SessionSnapshot snapshot;
  if (!snapshot.ready()) {
    state.SkipWithError("the snapshot could not be written");
    return;
  }
  // The store is destroyed at the end of each pass, so its teardown is timed along with open and
  // load_client.
  for (auto _ : state) {
    auto store = velkora::vault::Stronghold::open(snapshot.path(), kKey);
    if (!store || !store->load_client(kClient)) {
      state.SkipWithError("the snapshot could not be opened");
      return;
    }
    benchmark::DoNotOptimize(store);
  }
}
BENCHMARK(BM_VaultOpen)->Unit(benchmark::kMicrosecond);

void BM_VaultLoad(benchmark::State& state) {
  // Declared before `store` and so destroyed after it: the store is gone before its folder is
  // removed.
  const SessionSnapshot snapshot;
  auto store = velkora::vault::Stronghold::open(snapshot.path(), kKey);
  if (!snapshot.ready() || !store || !store->load_client(kClient)) {
    state.SkipWithError("the snapshot could not be opened");
    return;
  }
  // Opening and load_client ran once above, so only the client lookup and the two reads are timed.
  for (auto _ : state) {
    auto client = store->get_client(kClient);
    auto token = (*client)->get("refresh-token");
    auto key = (*client)->get("dpop-private-key");
    if (!token || !key) {
      state.SkipWithError("a record could not be read");
      return;
    }
    benchmark::DoNotOptimize(token);
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_VaultLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
