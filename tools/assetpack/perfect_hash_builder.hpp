#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace velkora::assetpack {

// A minimal perfect hash over a key set, in the layout the run-time lookup reads.
struct PerfectHashLayout {
  std::uint64_t key = 0;
  std::vector<std::uint32_t> displacements;  // (d0, d1) per bucket
  std::vector<std::uint32_t> slots;          // slots[i]: the table slot of keys[i]
};

// Fails for an empty or duplicated key set, or when no hash key of the bounded search separates the keys.
Result<PerfectHashLayout> build_perfect_hash(std::span<const std::string_view> keys);

}  // namespace velkora::assetpack
