// The asset service against plain Brotli decoding, and the perfect-hash lookup, on the embedded web export.
#include <benchmark/benchmark.h>
#include <brotli/decode.h>

#include <algorithm>
#include <vector>

#include "platform/assets/embedded_assets.hpp"

namespace {

using velkora::platform::AssetEntry;
using velkora::platform::EmbeddedAssets;

// Times the embedded web files along three paths: a full request answer, a bare Brotli decode of
// the same bytes, and key lookups. The service and the choice of largest file are made once on
// first use and then shared, so both throughput benchmarks work on the same entry and report
// decompressed bytes per second.
const EmbeddedAssets& assets() {
  static const EmbeddedAssets instance(velkora::platform::embedded_asset_table());
  return instance;
}

// The entry with the most bytes once decompressed.
const AssetEntry& largest_entry() {
  // Runs once, on the first call. It decompresses every entry to compare sizes, which is why the
  // benchmarks call it before their timed loops.
  static const AssetEntry* largest = [] {
    const AssetEntry* best = nullptr;
    std::size_t best_size = 0;
    for (const AssetEntry& entry : assets().entries()) {
      const std::size_t size = assets().get(entry.path).value().size();
      // The strict comparison keeps the first of equally large entries. The table needs at least
      // one entry with content, or best stays null.
      if (size > best_size) best = &entry, best_size = size;
    }
    return best;
  }();
  return *largest;
}

void BM_ServeLargestFile(benchmark::State& state) {
  const AssetEntry& entry = largest_entry();
  state.SetLabel(std::string(entry.path));
  std::size_t served = 0;
  for (auto _ : state) {
    auto response = velkora::platform::answer_asset_request(assets(), entry.path);
    served = response->body.size();
    benchmark::DoNotOptimize(response);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * served));
}
BENCHMARK(BM_ServeLargestFile)->Unit(benchmark::kMillisecond);

void BM_PlainBrotliDecodeLargestFile(benchmark::State& state) {
  const AssetEntry& entry = largest_entry();
  state.SetLabel(std::string(entry.path));
  std::vector<std::uint8_t> buffer(assets().get(entry.path).value().size());
  for (auto _ : state) {
    // The decoder takes this as the buffer's capacity and overwrites it with the decoded length,
    // so it is set afresh on each pass.
    std::size_t size = buffer.size();
    const auto result =
        BrotliDecoderDecompress(entry.compressed.size(), entry.compressed.data(), &size, buffer.data());
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_PlainBrotliDecodeLargestFile)->Unit(benchmark::kMillisecond);

// One iteration looks up every key of the table once; items/s gives lookups per second.
void BM_LookupEveryKey(benchmark::State& state) {
  const auto entries = assets().entries();
  for (auto _ : state) {
    for (const AssetEntry& entry : entries) benchmark::DoNotOptimize(assets().find(entry.path));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entries.size()));
  // Inverting the rate gives seconds per lookup: 1,000 lookups in 20 microseconds come out as
  // 2e-8, that is 20 ns.
  state.counters["ns_per_lookup"] =
      benchmark::Counter(static_cast<double>(state.iterations() * entries.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LookupEveryKey);

}  // namespace

BENCHMARK_MAIN();
