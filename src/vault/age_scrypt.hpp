#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "base/secret_memory.hpp"

// age v1 files with exactly one scrypt stanza, in the one header form the vault writes and reads:
//   age-encryption.org/v1\n-> scrypt <salt, 22 Base64 chars> <work factor>\n<wrapped key, 43>\n--- <MAC,
//   43>\n
namespace velkora::vault::age {

inline constexpr unsigned kMaxWorkFactor = 23;
inline constexpr std::size_t kFileKeySize = 16;
inline constexpr std::size_t kPayloadNonceSize = 16;

// Error texts begin with one of these, so callers can tell where a file was refused.
inline constexpr std::string_view kHeaderError = "invalid age header: ";
inline constexpr std::string_view kUnwrapError = "the file key does not unwrap with this key";
inline constexpr std::string_view kMacError = "age header MAC mismatch";

struct ScryptHeader {
  std::array<std::uint8_t, 16> salt{};
  unsigned work_factor = 0;
  std::array<std::uint8_t, 32> wrapped_file_key{};
  std::array<std::uint8_t, 32> mac{};
  std::size_t mac_input_size = 0;  // the bytes the MAC covers: everything up to and including "---"
  std::size_t size = 0;            // the whole header with its final line feed
};

// The work factors this store writes and reads (log2 of scrypt's N).
Status check_work_factor(unsigned work_factor, unsigned limit = kMaxWorkFactor);

Result<ScryptHeader> parse_scrypt_header(std::span<const std::uint8_t> file,
                                         unsigned max_work_factor = kMaxWorkFactor);

// The payload after the header: the 16-byte nonce, then STREAM under the key derived from file key and nonce.
Result<base::SecretBytes> decrypt_payload(std::span<const std::uint8_t> file_key,
                                          std::span<const std::uint8_t> payload);

// The passphrase is taken as raw bytes; fresh salt, file key and nonce come from the OS random source.
Result<std::vector<std::uint8_t>> encrypt(std::span<const std::uint8_t> plaintext,
                                          std::span<const std::uint8_t> passphrase, unsigned work_factor);
Result<base::SecretBytes> decrypt(std::span<const std::uint8_t> file,
                                  std::span<const std::uint8_t> passphrase,
                                  unsigned max_work_factor = kMaxWorkFactor);

}  // namespace velkora::vault::age
