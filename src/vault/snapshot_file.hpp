#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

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

// Replaces the file in one step: an exclusive sibling ".<12 hex digits>" is written, flushed and renamed
// over the target, so a failed write leaves the previous snapshot as it was.
Status write_snapshot(const std::filesystem::path& path, const SnapshotState& state, VaultKey key,
                      unsigned work_factor);
Result<SnapshotState> read_snapshot(const std::filesystem::path& path, VaultKey key);

}  // namespace velkora::vault
