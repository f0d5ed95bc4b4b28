/*
 * Converts the snapshot state to its binary form and back. serialise_state pushes fields through
 * Writer in a fixed order, and parse_state with read_client must take them from Reader in that
 * same order, since the format has no field tags. Reader's methods report a shortage of data as
 * false, which the parsing functions turn into messages naming the failed part. client_id and
 * Timestamp::now supply values that go into the state.
 */
#include "vault/snapshot_state.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include "base/bytes.hpp"
#include "vault/crypto.hpp"

namespace velkora::vault {
namespace {

constexpr std::uint32_t kNanosPerSecond = 1'000'000'000;
// Smallest encodings, used to refuse counts that the remaining bytes cannot hold.
constexpr std::size_t kMinClientSize = kClientIdSize + 3 * 8 + 1 + 12 + 1;
// Two empty byte strings, each just its 8-byte length, and one expiry flag: 17 bytes.
constexpr std::size_t kMinRecordSize = 8 + 8 + 1;

// Appends fields to a growing secret buffer. Only time() can refuse a value; take() moves the
// buffer out and so ends the writer's use.
class Writer {
 public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void u32(std::uint32_t v) { little_endian(v, 4); }
  void u64(std::uint64_t v) { little_endian(v, 8); }
  void bytes(std::span<const std::uint8_t> b) {
    u64(b.size());
    raw(b);
  }
  void raw(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  // A negative time is refused before anything is written, because the unsigned field would turn
  // it into a huge value.
  bool time(const Timestamp& t) {
    if (t.seconds < 0) return false;
    u64(static_cast<std::uint64_t>(t.seconds));
    u32(t.nanoseconds);
    return true;
  }
  base::SecretBytes take() { return std::move(out_); }

 private:
  // Emits the lowest `size` bytes, least significant first: 0x0102 with size 4 becomes 02 01 00
  // 00.
  void little_endian(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  base::SecretBytes out_;
};

// A cursor over borrowed bytes. Every read checks remaining() before advancing, so pos_ never
// passes the end and the subtraction in remaining() cannot wrap. After a false result parsing
// should stop, as bytes() and count() may already have consumed their 8-byte prefix.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  std::size_t remaining() const { return in_.size() - pos_; }

  bool u8(std::uint8_t& v) {
    if (remaining() < 1) return false;
    v = in_[pos_++];
    return true;
  }
  bool u32(std::uint32_t& v) {
    std::uint64_t wide = 0;
    if (!little_endian(wide, 4)) return false;
    v = static_cast<std::uint32_t>(wide);
    return true;
  }
  bool u64(std::uint64_t& v) { return little_endian(v, 8); }
  bool raw(std::span<std::uint8_t> out) {
    if (remaining() < out.size()) return false;
    std::copy_n(in_.begin() + static_cast<std::ptrdiff_t>(pos_), out.size(), out.begin());
    pos_ += out.size();
    return true;
  }
  // A length-prefixed byte string; the length must fit in what is left.
  bool bytes(std::span<const std::uint8_t>& out) {
    std::uint64_t size = 0;
    // The size is compared as a 64-bit value before it is narrowed to size_t, so a huge length
    // cannot be cut down to a plausible one.
    if (!u64(size) || size > remaining()) return false;
    // `out` points into the input; callers that keep the data must copy it.
    out = in_.subspan(pos_, static_cast<std::size_t>(size));
    pos_ += static_cast<std::size_t>(size);
    return true;
  }
  // A count of entries of at least `min_size` bytes each; larger than the data could hold is refused.
  bool count(std::uint64_t& n, std::size_t min_size) { return u64(n) && n <= remaining() / min_size; }

 private:
  bool little_endian(std::uint64_t& v, int size) {
    if (remaining() < static_cast<std::size_t>(size)) return false;
    v = 0;
    for (int i = 0; i < size; ++i) v |= std::uint64_t{in_[pos_++]} << (8 * i);
    return true;
  }
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
};

Error state_error(const std::string& what) { return make_error("invalid snapshot state: " + what); }

bool read_time(Reader& in, Timestamp& t) {
  std::uint64_t seconds = 0;
  if (!in.u64(seconds) || !in.u32(t.nanoseconds)) return false;
  // The upper bound keeps the cast to a signed count from producing a negative time, matching what
  // Writer::time accepts. Nanoseconds must be less than a full second, so 999,999,999 passes and
  // 1,000,000,000 does not.
  if (seconds > std::uint64_t{std::numeric_limits<std::int64_t>::max()} || t.nanoseconds >= kNanosPerSecond) {
    return false;
  }
  t.seconds = static_cast<std::int64_t>(seconds);
  return true;
}

// An optional value: flag byte 0 (absent) or 1 (the value follows).
template <class T, class ReadValue>
bool read_optional(Reader& in, std::optional<T>& value, ReadValue read_value) {
  std::uint8_t flag = 0;
  // Flags other than 0 and 1 are refused rather than treated as true, so each state of an optional
  // has one encoding.
  if (!in.u8(flag) || flag > 1) return false;
  if (flag == 0) return true;
  value.emplace();
  return read_value(in, *value);
}

// Unlike read_time this puts no limit on the seconds, which stay unsigned in Interval.
bool read_interval(Reader& in, Interval& interval) {
  return in.u64(interval.seconds) && in.u32(interval.nanoseconds) && interval.nanoseconds < kNanosPerSecond;
}

Result<ClientState> read_client(Reader& in) {
  ClientState client;
  if (!in.raw(client.id)) return state_error("client id is truncated");
  std::uint64_t keys = 0;
  std::uint64_t vaults = 0;
  if (!in.u64(keys) || !in.u64(vaults)) return state_error("client counts are truncated");
  // Nothing here decodes such entries, so with a nonzero count the position of the records that
  // follow would be unknown.
  if (keys != 0 || vaults != 0) return state_error("key and vault entries are not supported");
  std::uint64_t records = 0;
  // count() returns false both for a missing field and for an excessive number. Testing the 8
  // bytes first lets the two get separate messages.
  if (in.remaining() < 8) return state_error("record count is truncated");
  // With 40 bytes left after the count, at most 40 / 17 = 2 records can follow, so a count of 3
  // fails before the loop starts.
  if (!in.count(records, kMinRecordSize)) return state_error("record count exceeds the data");
  for (std::uint64_t i = 0; i < records; ++i) {
    std::span<const std::uint8_t> key;
    std::span<const std::uint8_t> value;
    RecordState record;
    if (!in.bytes(key) || !in.bytes(value)) return state_error("record is truncated");
    if (!read_optional(in, record.expiry, read_time)) return state_error("bad record expiry");
    // `value` is only a view of the input buffer, so the record takes its own secret copy.
    record.value = base::secret_copy(value);
    // emplace leaves an existing entry alone and reports false, which is how a repeated key is
    // detected.
    if (!client.records.emplace(std::string(key.begin(), key.end()), std::move(record)).second)
      return state_error("duplicate record key");
  }
  if (!read_optional(in, client.scan_interval, read_interval)) return state_error("bad scan interval");
  if (!read_time(in, client.created_at)) return state_error("bad creation time");
  if (!read_optional(in, client.last_scan, read_time)) return state_error("bad last scan time");
  return client;
}

}  // namespace

ClientId client_id(std::string_view name) {
  const std::span<const std::uint8_t> bytes = base::bytes_of(name);
  // The name serves as both key and message, so the same name gives the same id without anything
  // being stored.
  const base::SecretArray<64> mac = crypto::hmac_sha512(bytes, bytes);
  ClientId id{};
  std::copy_n(mac.bytes.begin(), id.size(), id.begin());
  return id;
}

Timestamp Timestamp::now() {
  const auto since_epoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // floor rounds towards the past, so the remainder is never negative: half a second before the
  // epoch becomes -1 seconds and 500,000,000 nanoseconds.
  const auto whole = std::chrono::floor<std::chrono::seconds>(since_epoch);
  return {static_cast<std::int64_t>(whole.count()),
          static_cast<std::uint32_t>((since_epoch - whole).count())};
}

Result<base::SecretBytes> serialise_state(const SnapshotState& state) {
  constexpr auto kBeforeEpoch = "a time before the Unix epoch cannot be written";
  Writer out;
  out.u64(state.clients.size());
  for (const ClientState& client : state.clients) {
    out.raw(client.id);
    out.u64(0);  // key entries
    out.u64(0);  // vault entries
    out.u64(client.records.size());
    // The map iterates in key order, so equal states serialise to equal bytes whatever order the
    // records were added in.
    for (const auto& [key, record] : client.records) {
      out.bytes(base::bytes_of(key));
      out.bytes(record.value);
      out.u8(record.expiry ? 1 : 0);
      // The flag is already in the buffer when time() refuses, but the error return discards the
      // whole buffer with it.
      if (record.expiry && !out.time(*record.expiry)) return make_error(kBeforeEpoch);
    }
    out.u8(client.scan_interval ? 1 : 0);
    if (client.scan_interval) {
      out.u64(client.scan_interval->seconds);
      out.u32(client.scan_interval->nanoseconds);
    }
    if (!out.time(client.created_at)) return make_error(kBeforeEpoch);
    out.u8(client.last_scan ? 1 : 0);
    if (client.last_scan && !out.time(*client.last_scan)) return make_error(kBeforeEpoch);
  }
  return out.take();
}

Result<SnapshotState> parse_state(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  std::uint64_t clients = 0;
  if (in.remaining() < 8) return state_error("client count is truncated");
  // The count is limited by the smallest client encoding, 62 bytes, so an inflated number fails at
  // once.
  if (!in.count(clients, kMinClientSize)) return state_error("client count exceeds the data");
  SnapshotState state;
  // state.clients is a vector and would accept repeats; this set catches them while the vector
  // keeps the file's order.
  std::set<ClientId> seen;
  for (std::uint64_t i = 0; i < clients; ++i) {
    VELKORA_ASSIGN_OR_RETURN(auto client, read_client(in));
    if (!seen.insert(client.id).second) return state_error("duplicate client id");
    state.clients.push_back(std::move(client));
  }
  // Bytes after the structure are ignored.
  return state;
}

}  // namespace velkora::vault
