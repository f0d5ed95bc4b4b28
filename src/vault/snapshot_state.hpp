#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "base/secret_memory.hpp"

// The decompressed content of a snapshot: clients with their key-value records, as fixed-width
// little-endian fields (lengths and counts u64, times u64 seconds + u32 nanoseconds).
namespace velkora::vault {

inline constexpr std::size_t kClientIdSize = 24;
using ClientId = std::array<std::uint8_t, kClientIdSize>;

// The first 24 bytes of HMAC-SHA-512 keyed with the name over the name.
ClientId client_id(std::string_view name);

// Since the Unix epoch; a time before it cannot be written.
struct Timestamp {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  static Timestamp now();
  auto operator<=>(const Timestamp&) const = default;
};

struct Interval {
  std::uint64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  auto operator<=>(const Interval&) const = default;
};

struct RecordState {
  base::SecretBytes value;
  // This program writes records without expiry; one found in a file is kept as it is.
  std::optional<Timestamp> expiry;
  bool operator==(const RecordState&) const = default;
};

struct ClientState {
  ClientId id{};
  std::map<std::string, RecordState, std::less<>> records;
  std::optional<Interval> scan_interval;
  Timestamp created_at;
  std::optional<Timestamp> last_scan;
  bool operator==(const ClientState&) const = default;
};

struct SnapshotState {
  std::vector<ClientState> clients;
  bool operator==(const SnapshotState&) const = default;
};

Result<base::SecretBytes> serialise_state(const SnapshotState& state);

// Key and vault entries (never written by this program) are refused, as are duplicate clients or records.
Result<SnapshotState> parse_state(std::span<const std::uint8_t> bytes);

}  // namespace velkora::vault
