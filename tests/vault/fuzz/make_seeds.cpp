// Writes the fuzzer's starting corpus into the folder given: real snapshots and LZ4 blocks of real states.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_key.hpp"
#include "vault/lz4_block.hpp"
#include "vault/snapshot_file.hpp"

using namespace velkora::vault;

namespace {

// With a session the client holds two records, without one it holds none, so the corpus covers
// both a filled and an empty record map.
SnapshotState state(bool with_session) {
  ClientState client;
  client.id = client_id("velkora-auth");
  client.created_at = Timestamp::now();
  if (with_session) {
    const std::string token = "refresh-token-value";
    client.records.emplace("refresh-token",
                           RecordState{velkora::base::SecretBytes(token.begin(), token.end()), std::nullopt});
    client.records.emplace("dpop-private-key",
                           RecordState{velkora::base::SecretBytes(32, 0x42), std::nullopt});
  }
  return {{std::move(client)}};
}

// The layer byte goes first because the fuzz target strips data[0] and treats the rest as its
// input. A path that cannot be opened leaves the stream failed, so the result is false.
bool write(const std::filesystem::path& path, std::uint8_t layer, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.put(static_cast<char>(layer));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  bool ok = true;
  for (const bool with_session : {true, false}) {
    const std::string name = with_session ? "session" : "cleared";
    const auto file = encode_snapshot(state(with_session), fuzzing::kKey, 0);
    // The plaintext seed stops at the LZ4 block, since the fuzz target adds the age layer and
    // envelope itself.
    const auto block = lz4_block::compress(*serialise_state(state(with_session)));
    // The && chain dereferences file and block only after both were checked, and after a failure
    // no later seed is written.
    ok = ok && file && block && write(dir / ("file-" + name), fuzzing::kWholeFile, *file) &&
         write(dir / ("plaintext-" + name), fuzzing::kPlaintext, *block);
  }
  return ok ? 0 : 1;
}
