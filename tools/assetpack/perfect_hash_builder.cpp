/*
 * Searches for a perfect hash: a hash key and one displacement pair per bucket that together send
 * n paths to n distinct slots. build_perfect_hash tries hash keys in a fixed sequence; for each,
 * try_hash_key sorts the paths into buckets, and a Placement gives the buckets their slots one
 * after another. A bucket that cannot be placed discards that hash key with all its placements,
 * and the next attempt starts afresh. Nothing is random, so the same paths in the same order give
 * the same layout.
 */
#include "perfect_hash_builder.hpp"

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string>

#include "platform/assets/perfect_hash.hpp"

namespace velkora::assetpack {
namespace {

using platform::PathHash;

// Limits the attempts with different hash keys, not the number of paths.
constexpr int kMaxHashKeys = 64;

// Spreads the small attempt numbers 0, 1, 2 and so on over 64 bits, so that successive hash keys
// look unrelated.
std::uint64_t splitmix64(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

class Placement {
 public:
  Placement(std::span<const PathHash> hashes, std::size_t bucket_count)
      : hashes_(hashes),
        taken_(hashes.size(), false),
        slots_(hashes.size(), 0),
        displacements_(2 * bucket_count, 0) {}

  // Tries displacement pairs in order (d0 major) until every member lands on a free, distinct slot.
  bool place(std::size_t bucket, std::span<const std::uint32_t> members) {
    // Both displacements stay below n, so a bucket has at most n * n pairs to try.
    const std::size_t n = hashes_.size();
    // Holds the slots for the pair being tried. The members change only after a pair fits as a
    // whole, so a failed pair leaves nothing to undo.
    std::vector<std::size_t> candidate(members.size());
    for (std::uint32_t d0 = 0; d0 < n; ++d0) {
      for (std::uint32_t d1 = 0; d1 < n; ++d1) {
        if (fits(members, d0, d1, candidate)) {
          for (std::size_t i = 0; i < members.size(); ++i) {
            taken_[candidate[i]] = true;
            slots_[members[i]] = static_cast<std::uint32_t>(candidate[i]);
          }
          // Pairs lie side by side: bucket 3 has its two values at indexes 6 and 7.
          displacements_[2 * bucket] = d0;
          displacements_[2 * bucket + 1] = d1;
          return true;
        }
      }
    }
    return false;
  }

  // Moves the arrays out, so it asks for an rvalue and the Placement is spent afterwards.
  PerfectHashLayout finish(std::uint64_t key) && {
    return PerfectHashLayout{key, std::move(displacements_), std::move(slots_)};
  }

 private:
  // Compares a slot with the first i entries of candidate alone, as the later ones may be left
  // over from an earlier pair.
  bool fits(std::span<const std::uint32_t> members, std::uint32_t d0, std::uint32_t d1,
            std::vector<std::size_t>& candidate) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
      const std::size_t slot = platform::perfect_hash_slot(hashes_[members[i]], d0, d1, hashes_.size());
      if (taken_[slot] || std::find(candidate.begin(), candidate.begin() + static_cast<std::ptrdiff_t>(i),
                                    slot) != candidate.begin() + static_cast<std::ptrdiff_t>(i)) {
        return false;
      }
      candidate[i] = slot;
    }
    return true;
  }

  // A borrowed view in key order; the hashes must outlive the Placement.
  std::span<const PathHash> hashes_;
  std::vector<bool> taken_;
  std::vector<std::uint32_t> slots_;
  std::vector<std::uint32_t> displacements_;
};

// Two members of one bucket with equal (f1, f2) land together under every pair: this hash key cannot work.
bool separable(std::span<const PathHash> hashes, std::span<const std::uint32_t> members) {
  const std::uint64_t n = hashes.size();
  // The values are compared modulo n: with n = 5, an f1 of 3 and one of 8 count as equal.
  std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
  for (const std::uint32_t member : members) {
    if (!seen.emplace(hashes[member].f1 % n, hashes[member].f2 % n).second) return false;
  }
  return true;
}

std::optional<PerfectHashLayout> try_hash_key(std::span<const std::string_view> keys, std::uint64_t key) {
  const std::size_t bucket_count = platform::perfect_hash_bucket_count(keys.size());
  std::vector<PathHash> hashes;
  hashes.reserve(keys.size());
  std::vector<std::vector<std::uint32_t>> members(bucket_count);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    hashes.push_back(platform::hash_path(key, keys[i]));
    members[platform::perfect_hash_bucket(hashes.back(), bucket_count)].push_back(
        static_cast<std::uint32_t>(i));
  }
  std::vector<std::size_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0);
  // Large buckets need several free slots at once, so they go first, while most slots are free.
  // The stable sort keeps buckets of equal size in index order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return members[a].size() > members[b].size(); });
  Placement placement(hashes, bucket_count);
  for (const std::size_t bucket : order) {
    // The order is by falling size, so after the first empty bucket the rest are empty too; their
    // displacements stay 0.
    if (members[bucket].empty()) break;
    if (!separable(hashes, members[bucket]) || !placement.place(bucket, members[bucket])) return std::nullopt;
  }
  return std::move(placement).finish(key);
}

}  // namespace

Result<PerfectHashLayout> build_perfect_hash(std::span<const std::string_view> keys) {
  if (keys.empty()) return make_error("no keys to hash");
  // Sorts a copy, because the slots in the layout follow the caller's order of keys.
  std::vector<std::string_view> sorted(keys.begin(), keys.end());
  std::sort(sorted.begin(), sorted.end());
  // Equal paths hash alike under any hash key, so without this check all 64 attempts would fail
  // and the message would not name the path.
  if (const auto twin = std::adjacent_find(sorted.begin(), sorted.end()); twin != sorted.end()) {
    return make_error("duplicate key " + std::string(*twin));
  }
  for (int attempt = 0; attempt < kMaxHashKeys; ++attempt) {
    if (auto layout = try_hash_key(keys, splitmix64(static_cast<std::uint64_t>(attempt))))
      return std::move(*layout);
  }
  return make_error("no perfect hash found for " + std::to_string(keys.size()) + " keys");
}

}  // namespace velkora::assetpack
