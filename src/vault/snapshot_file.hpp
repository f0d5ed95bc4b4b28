#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/file_write.hpp"
#include "base/result.hpp"
#include "vault/age_scrypt.hpp"
#include "vault/snapshot_state.hpp"

// The snapshot file: envelope, then age (scrypt, passphrase = the raw 32-byte key) over one LZ4 block of the
// state.
namespace velkora::vault {

using VaultKey = std::span<const std::uint8_t, 32>;

Result<std::vector<std::uint8_t>> encode_snapshot(const SnapshotState& state, VaultKey key,
                                                  unsigned work_factor);
Result<SnapshotState> decode_snapshot(std::span<const std::uint8_t> file, VaultKey key,
                                      unsigned max_work_factor = age::kMaxWorkFactor);

// Replaces the file in one step (base::replace_file, mode 0666 less the umask), so that a failed or
// interrupted write leaves the previous snapshot as it was.
Status write_snapshot(const std::filesystem::path& path, const SnapshotState& state, VaultKey key,
                      unsigned work_factor, base::FileSystem& file_system = base::system_file_system());
Result<SnapshotState> read_snapshot(const std::filesystem::path& path, VaultKey key);

}  // namespace velkora::vault
