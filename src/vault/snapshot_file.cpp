/*
 * Turns a SnapshotState into the bytes of a snapshot file and back. Encoding runs serialise,
 * compress, encrypt, wrap; decoding undoes these in reverse, and the first stage that fails ends
 * the run with its error. write_snapshot and read_snapshot put file access around the two
 * in-memory functions.
 */
#include "vault/snapshot_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "base/file_write.hpp"
#include "base/os_error.hpp"
#include "vault/envelope.hpp"
#include "vault/lz4_block.hpp"

namespace velkora::vault {
namespace {

// The error number is a parameter rather than read from errno here, since the caller may have made
// other calls since the failure.
Error system_error(const std::string& what, const std::filesystem::path& path, int error) {
  return make_error(ErrorKind::system, what + " " + path.string() + ": " + base::os_error_text(error));
}

// Gives the start of a message that system_error completes with the path and the system's error
// text.
const char* step_text(base::WriteStep step) {
  switch (step) {
    case base::WriteStep::create:
      return "cannot create";
    case base::WriteStep::open:
      return "cannot open";
    case base::WriteStep::write:
      return "cannot write";
    case base::WriteStep::truncate:
      return "cannot shorten";
    case base::WriteStep::sync:
      return "cannot flush";
    case base::WriteStep::close:
      return "cannot close";
    case base::WriteStep::rename:
      return "cannot replace";
    case base::WriteStep::sync_directory:
      return "cannot flush the folder of";
  }
  // Reached only for a value outside the enumerators, so that every path returns a text.
  return "cannot write";
}

}  // namespace

Result<std::vector<std::uint8_t>> encode_snapshot(const SnapshotState& state, VaultKey key,
                                                  unsigned work_factor) {
  VELKORA_ASSIGN_OR_RETURN(auto serialised, serialise_state(state));
  // Compression has to precede encryption, because ciphertext has no redundancy left to compress.
  VELKORA_ASSIGN_OR_RETURN(auto compressed, lz4_block::compress(serialised));
  VELKORA_ASSIGN_OR_RETURN(auto encrypted, age::encrypt(compressed, key, work_factor));
  return envelope::wrap(encrypted);
}

Result<SnapshotState> decode_snapshot(std::span<const std::uint8_t> file, VaultKey key,
                                      unsigned max_work_factor) {
  VELKORA_ASSIGN_OR_RETURN(auto age_file, envelope::unwrap(file));
  VELKORA_ASSIGN_OR_RETURN(auto compressed, age::decrypt(age_file, key, max_work_factor));
  // The prefix gives context to the decoder's terse messages, as in "decompression failed:
  // Unexpected End".
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto serialised, lz4_block::decompress(compressed),
                                  "decompression failed: ");
  return parse_state(serialised);
}

Status write_snapshot(const std::filesystem::path& path, const SnapshotState& state, VaultKey key,
                      unsigned work_factor, base::FileSystem& file_system) {
  // The whole file is built in memory first, so an encoding error is returned before the disk is
  // touched.
  VELKORA_ASSIGN_OR_RETURN(auto file, encode_snapshot(state, key, work_factor));
  if (std::optional<base::WriteFailure> failed = base::replace_file(file_system, path, file, 0666, false)) {
    return system_error(step_text(failed->step), failed->subject, failed->error);
  }
  return {};
}

Result<SnapshotState> read_snapshot(const std::filesystem::path& path, VaultKey key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return system_error("cannot open", path, errno);
  std::vector<std::uint8_t> file;
  std::array<std::uint8_t, 16384> buffer{};
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // A signal may interrupt read() before any data arrives; that is no failure, and the read is
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // close() may overwrite errno, so the cause of the failed read is saved first.
      const int error = errno;
      ::close(fd);
      return system_error("cannot read", path, error);
    }
    if (got == 0) break;
    // read() may return fewer bytes than asked for, so only the first `got` bytes of the buffer
    // are appended.
    file.insert(file.end(), buffer.begin(), buffer.begin() + got);
  }
  ::close(fd);
  return decode_snapshot(file, key);
}

}  // namespace velkora::vault
