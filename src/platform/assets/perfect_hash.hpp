#pragma once

#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace velkora::platform {

// CHD (hash, displace, compress): a lookup is one hash, one displacement pair and one key comparison, so its
// cost never depends on the number of keys; the table needs only one pair per five keys.
inline constexpr std::size_t kPerfectHashKeysPerBucket = 5;

struct PathHash {
  std::uint64_t bucket;
  std::uint32_t f1;
  std::uint32_t f2;
};

// SipHash (libsodium's keyed short-input hash, 128-bit output) gives the three independent values CHD needs;
// the table's 64-bit key is the generator's retry seed.
inline PathHash hash_path(std::uint64_t key, std::string_view path) {
  unsigned char sip_key[crypto_shorthash_siphashx24_KEYBYTES];
  const std::uint64_t halves[2] = {key, key ^ 0x9e3779b97f4a7c15ULL};
  std::memcpy(sip_key, halves, sizeof sip_key);
  unsigned char digest[crypto_shorthash_siphashx24_BYTES];
  crypto_shorthash_siphashx24(digest, reinterpret_cast<const unsigned char*>(path.data()), path.size(),
                              sip_key);
  std::uint64_t words[2];
  std::memcpy(words, digest, sizeof words);
  return PathHash{words[0], static_cast<std::uint32_t>(words[1]), static_cast<std::uint32_t>(words[1] >> 32)};
}

inline std::size_t perfect_hash_bucket_count(std::size_t key_count) {
  return (key_count + kPerfectHashKeysPerBucket - 1) / kPerfectHashKeysPerBucket;
}

inline std::size_t perfect_hash_bucket(const PathHash& hash, std::size_t bucket_count) {
  return static_cast<std::size_t>(hash.bucket % bucket_count);
}

// The slot that displacement pair (d0, d1) gives a key: (f1 + d0 * f2 + d1) mod n, all terms below n.
inline std::size_t perfect_hash_slot(const PathHash& hash, std::uint32_t d0, std::uint32_t d1,
                                     std::size_t slot_count) {
  const std::uint64_t n = slot_count;
  const std::uint64_t f1 = hash.f1 % n;
  const std::uint64_t f2 = hash.f2 % n;
  return static_cast<std::size_t>((f1 + (d0 * f2) % n + d1) % n);
}

// The slot of `path` in a table of `slot_count` entries; the caller compares the key stored there.
inline std::size_t perfect_hash_lookup(std::uint64_t key, std::span<const std::uint32_t> displacements,
                                       std::size_t slot_count, std::string_view path) {
  const PathHash hash = hash_path(key, path);
  const std::size_t bucket = perfect_hash_bucket(hash, displacements.size() / 2);
  return perfect_hash_slot(hash, displacements[2 * bucket], displacements[2 * bucket + 1], slot_count);
}

}  // namespace velkora::platform
