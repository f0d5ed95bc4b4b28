/*
 * Pins down the byte format of the vault's snapshot state by comparing serialise_state and
 * parse_state with a hand-written hex image of one client. The tests check the written bytes
 * against that image, send a fuller state through both functions, and then damage the image to see
 * which error the parser gives. The hex string and one_record_state describe the same state, so a
 * change to one needs the same change in the other. The offsets in RefusesMalformedFields are
 * added up from the same layout and must move with it.
 */
#include "vault/snapshot_state.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/result_matchers.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault {
namespace {

using testing::from_hex;
using testing::to_hex;

// One client "velkora-auth" with the record "abc" = 01 02 created at 0x0102030405060708 s + 0x0a0b0c0d ns.
const std::string kClientIdHex = "9e954b91e01ef8fa63a54379c8ee0e8980ec3c6bf8e012ae";
// Uses kClientIdHex, which must stay defined above it, as these globals are initialised in order
// of definition. The image is 184 hex digits, or 92 bytes; integers are little-endian, so a count
// of 1 starts with 01.
const std::string kOneRecordHex = "0100000000000000"          // client count
                                  + kClientIdHex +            // client id
                                  "0000000000000000"          // key count
                                  "0000000000000000"          // vault count
                                  "0100000000000000"          // record count
                                  "0300000000000000616263"    // record key
                                  "02000000000000000102"      // record value
                                  "00"                        // expiry: absent
                                  "00"                        // scan interval: absent
                                  "08070605040302010d0c0b0a"  // created at
                                  "00";                       // last scan: absent

SnapshotState one_record_state() {
  ClientState client;
  client.id = client_id("velkora-auth");
  client.records.emplace("abc",
                         RecordState{base::secret_copy(std::vector<std::uint8_t>{1, 2}), std::nullopt});
  client.created_at = {0x0102030405060708, 0x0a0b0c0d};
  return {{std::move(client)}};
}

// The offset counts hex digits, not bytes, so the byte at index 8 is at offset 16. The replacement
// overwrites as many digits as it has, which keeps the length and the later offsets:
// patched(kOneRecordHex, 0, "02") turns a client count of 1 into 2.
std::vector<std::uint8_t> patched(std::string hex, std::size_t hex_offset, const std::string& replacement) {
  hex.replace(hex_offset, replacement.size(), replacement);
  return from_hex(hex);
}

// The id is 24 bytes (48 hex digits), while a full HMAC-SHA-512 is 64 bytes.
TEST(SnapshotState, ClientIdIsTheHmacSha512Prefix) {
  // Expected value from an independent HMAC-SHA-512 implementation.
  EXPECT_EQ(to_hex(client_id("velkora-auth")), kClientIdHex);
}

TEST(SnapshotState, WritesFixedWidthLittleEndianFields) {
  const Result<base::SecretBytes> bytes = serialise_state(one_record_state());
  ASSERT_THAT(bytes, IsOk());
  EXPECT_EQ(to_hex(*bytes), kOneRecordHex);
}

TEST(SnapshotState, RoundTripsEveryField) {
  SnapshotState state = one_record_state();
  // The reference points into the clients vector, so the changes made through it come before the
  // push_back, which may move the elements.
  ClientState& first = state.clients[0];
  first.records.emplace("dpop-private-key",
                        RecordState{base::secret_copy(from_hex(std::string(64, '7'))), Timestamp{5, 6}});
  first.records.emplace("empty", RecordState{});
  // The largest nanosecond part below a whole second must be accepted; the next value,
  // 1,000,000,000, is refused for the creation time in RefusesMalformedFields.
  first.scan_interval = Interval{60, 999'999'999};
  first.last_scan = Timestamp{7, 0};
  ClientState second;
  second.id = client_id("other");
  second.created_at = Timestamp::now();
  state.clients.push_back(std::move(second));

  const Result<base::SecretBytes> bytes = serialise_state(state);
  ASSERT_THAT(bytes, IsOk());
  const Result<SnapshotState> parsed = parse_state(*bytes);
  ASSERT_THAT(parsed, IsOk());
  EXPECT_EQ(*parsed, state);
}

TEST(SnapshotState, IgnoresBytesAfterTheStructure) {
  const Result<SnapshotState> parsed = parse_state(from_hex(kOneRecordHex + "ffffffff"));
  ASSERT_THAT(parsed, IsOk());
  EXPECT_EQ(*parsed, one_record_state());
}

TEST(SnapshotState, RefusesEveryTruncation) {
  const std::vector<std::uint8_t> full = from_hex(kOneRecordHex);
  // Runs from no bytes at all up to 91 of the 92 bytes, where just the last scan flag is missing.
  for (std::size_t size = 0; size < full.size(); ++size) {
    const Result<SnapshotState> parsed = parse_state(std::span(full).first(size));
    ASSERT_FALSE(parsed.ok()) << size;
    EXPECT_TRUE(parsed.error().starts_with("invalid snapshot state: ")) << parsed.error();
  }
}

TEST(SnapshotState, RefusesMalformedFields) {
  const std::size_t client = 16;  // hex offsets of the fields above
  const std::size_t keys = client + 48;
  const std::size_t vaults = keys + 16;
  const std::size_t records = vaults + 16;
  const std::size_t record_key = records + 16;
  // A key length of 8 bytes and the 3 bytes of "abc" make 22 digits; the value after it takes 8 +
  // 2 bytes, or 20 digits.
  const std::size_t record_value = record_key + 22;
  const std::size_t expiry = record_value + 20;
  const std::size_t scan = expiry + 2;
  const std::size_t created = scan + 2;
  // The seconds take 16 digits and the nanoseconds 8, which is why the nanoseconds case patches at
  // created + 16.
  const std::size_t last_scan = created + 24;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  // The patches are little-endian too: 00ca9a3b is 1,000,000,000, and ffffffffffffff80 sets the
  // sign bit of the seconds. The small record count is 3 because 36 bytes follow the count and a
  // record takes at least 17 (two 8-byte lengths and a flag): two need 34 and would fit, three
  // need 51. The duplicate client repeats everything after the first 16 digits and raises the
  // client count to 2.
  const Case cases[] = {
      {"client count beyond the data", patched(kOneRecordHex, 0, "02"), "client count exceeds the data"},
      {"huge client count", patched(kOneRecordHex, 0, "ffffffffffffffff"), "client count exceeds the data"},
      {"key entries", patched(kOneRecordHex, keys, "01"), "key and vault entries are not supported"},
      {"vault entries", patched(kOneRecordHex, vaults, "01"), "key and vault entries are not supported"},
      {"huge record count", patched(kOneRecordHex, records, "ffffffffffffff7f"),
       "record count exceeds the data"},
      {"record count beyond the data", patched(kOneRecordHex, records, "03"),
       "record count exceeds the data"},
      {"key length beyond the data", patched(kOneRecordHex, record_key, "ff"), "record is truncated"},
      {"huge value length", patched(kOneRecordHex, record_value, "ffffffffffffffff"), "record is truncated"},
      {"expiry flag 2", patched(kOneRecordHex, expiry, "02"), "bad record expiry"},
      {"scan interval flag 2", patched(kOneRecordHex, scan, "02"), "bad scan interval"},
      {"nanoseconds of a whole second", patched(kOneRecordHex, created + 16, "00ca9a3b"),
       "bad creation time"},
      {"seconds beyond the signed range", patched(kOneRecordHex, created, "ffffffffffffff80"),
       "bad creation time"},
      {"last scan flag 2", patched(kOneRecordHex, last_scan, "02"), "bad last scan time"},
      {"duplicate client", from_hex("02" + kOneRecordHex.substr(2) + kOneRecordHex.substr(16)),
       "duplicate client id"},
  };
  for (const Case& c : cases) {
    const Result<SnapshotState> parsed = parse_state(c.bytes);
    ASSERT_FALSE(parsed.ok()) << c.name;
    EXPECT_EQ(parsed.error(), std::string("invalid snapshot state: ") + c.error) << c.name;
  }

  // Two records under one key.
  std::string two = kOneRecordHex.substr(0, record_key) +
                    kOneRecordHex.substr(record_key, scan - record_key) + kOneRecordHex.substr(record_key);
  // The record spans the digits from record_key up to scan and now stands there twice, so the
  // count has to say 2; otherwise the second copy would be read as the fields that follow the
  // records.
  two.replace(records, 2, "02");
  const Result<SnapshotState> duplicate = parse_state(from_hex(two));
  ASSERT_THAT(duplicate, IsErrorWith("invalid snapshot state: duplicate record key"));
}

TEST(SnapshotState, RefusesToWriteATimeBeforeTheEpoch) {
  SnapshotState state = one_record_state();
  // One second before the epoch can be held in memory but not in the format, so the failure has to
  // come from writing.
  state.clients[0].created_at = {-1, 0};
  const Result<base::SecretBytes> bytes = serialise_state(state);
  ASSERT_THAT(bytes, IsErrorWith("a time before the Unix epoch cannot be written"));
}

}  // namespace
}  // namespace velkora::vault
