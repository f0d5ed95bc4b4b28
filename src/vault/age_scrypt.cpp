/*
 * Encrypts bytes under a passphrase into an age file and opens such files again. Scrypt turns the
 * passphrase into a key that wraps a random file key, and from that file key come both the
 * header's MAC key and the payload key. encrypt writes the header, the nonce and the sealed stream
 * in that order. decrypt parses the header, unwraps the file key, checks the MAC and only then
 * reads the payload, since each step needs a result of the one before.
 */
#include "vault/age_scrypt.hpp"

#include <sodium.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "base/base64.hpp"
#include "base/bytes.hpp"
#include "vault/crypto.hpp"
#include "vault/stream.hpp"

namespace velkora::vault::age {
namespace {

constexpr std::string_view kVersionLine = "age-encryption.org/v1\n";
constexpr std::string_view kStanzaPrefix = "-> scrypt ";
constexpr std::string_view kMacPrefix = "--- ";
constexpr std::string_view kScryptLabel = "age-encryption.org/v1/scrypt";
// Unpadded Base64 carries 6 bits per character, so the 16-byte salt takes 22 characters and the
// 32-byte wrapped key and MAC take 43 each.
constexpr std::size_t kSaltChars = 22;
constexpr std::size_t kKeyChars = 43;
constexpr std::size_t kScryptR = 8;
constexpr std::size_t kScryptP = 1;
// The nonce can be fixed because encrypt draws a new salt for every file, so a wrapping key seals
// one file key. Reusing a salt with the same passphrase would repeat both key and nonce.
constexpr std::array<std::uint8_t, crypto::kAeadNonceSize> kZeroNonce{};

Error header_error(std::string_view what) {
  return make_error(std::string(kHeaderError) + std::string(what));
}

// Standard Base64 without padding of exactly out.size() bytes.
bool decode_base64(std::string_view text, std::span<std::uint8_t> out) {
  const auto bytes = base::base64_decode(text, base::Base64Variant::standard_unpadded);
  // The size must match before the copy, because out has a fixed length. On failure out is left
  // untouched.
  if (!bytes || bytes->size() != out.size()) return false;
  std::ranges::copy(*bytes, out.begin());
  return true;
}

std::string encode_base64(std::span<const std::uint8_t> bytes) {
  return base::base64_encode(bytes, base::Base64Variant::standard_unpadded);
}

// Takes `prefix` followed by the rest of a line; returns the rest without its line feed.
bool take_line(std::string_view& cursor, std::string_view prefix, std::string_view& rest) {
  if (!cursor.starts_with(prefix)) return false;
  const std::size_t end = cursor.find('\n', prefix.size());
  if (end == std::string_view::npos) return false;
  rest = cursor.substr(prefix.size(), end - prefix.size());
  cursor.remove_prefix(end + 1);
  return true;
}

Result<unsigned> parse_work_factor(std::string_view digits, unsigned max_work_factor) {
  // One or two digits without a leading zero give each number a single spelling: "18" becomes 1 *
  // 10 + 8, while "08", "+8" and "018" are refused.
  const bool decimal = !digits.empty() && digits.size() <= 2 &&
                       digits.find_first_not_of("0123456789") == std::string_view::npos &&
                       (digits.size() == 1 || digits[0] != '0');
  if (!decimal) return header_error("bad scrypt work factor");
  const unsigned value = digits.size() == 1 ? unsigned(digits[0] - '0')
                                            : unsigned(digits[0] - '0') * 10 + unsigned(digits[1] - '0');
  // The file chooses this number and each step doubles scrypt's work, so the limit is applied
  // before any key is derived.
  if (Status allowed = check_work_factor(value, max_work_factor); !allowed)
    return header_error(allowed.error());
  return value;
}

Result<base::SecretBytes> stanza_key(std::span<const std::uint8_t> passphrase,
                                     std::span<const std::uint8_t> salt, unsigned work_factor) {
  // The label goes in front of the salt, which ties the derived key to this use of the passphrase.
  // Both directions must build the same bytes.
  std::vector<std::uint8_t> label_and_salt(kScryptLabel.begin(), kScryptLabel.end());
  label_and_salt.insert(label_and_salt.end(), salt.begin(), salt.end());
  return crypto::scrypt(passphrase, label_and_salt, work_factor, kScryptR, kScryptP);
}

base::SecretArray<32> header_mac(std::span<const std::uint8_t> file_key,
                                 std::span<const std::uint8_t> mac_input) {
  const base::SecretArray<32> mac_key = crypto::hkdf_sha256(file_key, {}, base::bytes_of("header"));
  return crypto::hmac_sha256(mac_key.span(), mac_input);
}

}  // namespace

Status check_work_factor(unsigned work_factor, unsigned limit) {
  if (work_factor > limit) {
    return make_error("scrypt work factor " + std::to_string(work_factor) + " is above the limit of " +
                      std::to_string(limit));
  }
  return {};
}

// Accepts one exact layout and moves a cursor over the file's own bytes, so the sizes it reports
// are offsets into that file.
Result<ScryptHeader> parse_scrypt_header(std::span<const std::uint8_t> file, unsigned max_work_factor) {
  const std::string_view whole(reinterpret_cast<const char*>(file.data()), file.size());
  std::string_view cursor = whole;
  std::string_view line;
  if (!cursor.starts_with(kVersionLine)) return header_error("not an age v1 file");
  cursor.remove_prefix(kVersionLine.size());

  ScryptHeader header;
  if (!take_line(cursor, kStanzaPrefix, line)) return header_error("the one stanza must be scrypt");
  const std::size_t space = line.find(' ');
  // The first space must be at index 22, which also rules out npos. The line is then at least 23
  // characters long, so the substr for the work factor stays in range.
  if (space != kSaltChars || !decode_base64(line.substr(0, kSaltChars), header.salt)) {
    return header_error("bad scrypt salt");
  }
  VELKORA_ASSIGN_OR_RETURN(header.work_factor,
                           parse_work_factor(line.substr(kSaltChars + 1), max_work_factor));

  if (!take_line(cursor, "", line) || line.size() != kKeyChars ||
      !decode_base64(line, header.wrapped_file_key)) {
    return header_error("bad scrypt stanza body");
  }
  // Must be computed before the MAC line is taken. The cursor stands at the start of that line,
  // and the prefix minus its space adds "---". With a two-digit work factor this is 22 + 36 + 44 +
  // 3 = 105, and the whole header is 150 bytes.
  header.mac_input_size = whole.size() - cursor.size() + kMacPrefix.size() - 1;
  if (!take_line(cursor, kMacPrefix, line) || line.size() != kKeyChars || !decode_base64(line, header.mac)) {
    return header_error("bad header MAC line");
  }
  header.size = whole.size() - cursor.size();
  return header;
}

Result<base::SecretBytes> decrypt_payload(std::span<const std::uint8_t> file_key,
                                          std::span<const std::uint8_t> payload) {
  VELKORA_TRY(base::init_sodium());
  // Needed before first() and subspan(), whose counts must not exceed the payload's size.
  if (payload.size() < kPayloadNonceSize) return header_error("the payload nonce is truncated");
  // The nonce serves as the HKDF salt, so the same file key with another nonce gives another
  // payload key.
  const base::SecretArray<32> payload_key =
      crypto::hkdf_sha256(file_key, payload.first(kPayloadNonceSize), base::bytes_of("payload"));
  return stream::decrypt(payload_key.span(), payload.subspan(kPayloadNonceSize));
}

Result<std::vector<std::uint8_t>> encrypt(std::span<const std::uint8_t> plaintext,
                                          std::span<const std::uint8_t> passphrase, unsigned work_factor) {
  // Checked against the default limit, so encrypt does not write a file that decrypt would refuse
  // by default.
  VELKORA_TRY(check_work_factor(work_factor));
  VELKORA_TRY(base::init_sodium());
  base::SecretArray<kFileKeySize> file_key;
  std::array<std::uint8_t, 16> salt{};
  std::array<std::uint8_t, kPayloadNonceSize> nonce{};
  crypto::random_bytes(file_key.span());
  crypto::random_bytes(salt);
  crypto::random_bytes(nonce);

  VELKORA_ASSIGN_OR_RETURN(auto key, stanza_key(passphrase, salt, work_factor));
  // File key and tag together must come to 32 bytes, because the parser reads the stanza body into
  // an array of that size.
  std::array<std::uint8_t, kFileKeySize + crypto::kAeadTagSize> wrapped{};
  crypto::aead_seal(std::span<const std::uint8_t, 32>(key.data(), 32), kZeroNonce, file_key.span(),
                    wrapped.data());

  // The text stops at "---" without the space, which is exactly what the MAC covers. The space,
  // the MAC and the line feed are added afterwards, matching mac_input_size in the parser.
  std::string header = std::string(kVersionLine) + std::string(kStanzaPrefix) + encode_base64(salt) + " " +
                       std::to_string(work_factor) + "\n" + encode_base64(wrapped) + "\n---";
  const base::SecretArray<32> mac = header_mac(file_key.span(), base::bytes_of(header));
  header += " " + encode_base64(mac.span()) + "\n";

  const base::SecretArray<32> payload_key =
      crypto::hkdf_sha256(file_key.span(), nonce, base::bytes_of("payload"));
  const std::vector<std::uint8_t> sealed = stream::encrypt(payload_key.span(), plaintext);
  std::vector<std::uint8_t> out;
  out.reserve(header.size() + nonce.size() + sealed.size());
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), nonce.begin(), nonce.end());
  out.insert(out.end(), sealed.begin(), sealed.end());
  return out;
}

Result<base::SecretBytes> decrypt(std::span<const std::uint8_t> file,
                                  std::span<const std::uint8_t> passphrase, unsigned max_work_factor) {
  VELKORA_TRY(base::init_sodium());
  VELKORA_ASSIGN_OR_RETURN(auto header, parse_scrypt_header(file, max_work_factor));
  VELKORA_ASSIGN_OR_RETURN(auto key, stanza_key(passphrase, header.salt, header.work_factor));
  base::SecretArray<kFileKeySize> file_key;
  // A wrong passphrase ends here, as does a changed salt, work factor or wrapped key, because the
  // tag no longer matches.
  if (!crypto::aead_open(std::span<const std::uint8_t, 32>(key.data(), 32), kZeroNonce,
                         header.wrapped_file_key, file_key.data())) {
    return make_error(std::string(kUnwrapError));
  }
  // The MAC key comes from the file key, so the header can be verified only after unwrapping.
  const base::SecretArray<32> mac = header_mac(file_key.span(), file.first(header.mac_input_size));
  // sodium_memcmp takes the same time wherever the bytes differ, so timing does not reveal how
  // much of a MAC matched.
  if (sodium_memcmp(mac.data(), header.mac.data(), mac.size()) != 0)
    return make_error(std::string(kMacError));
  return decrypt_payload(file_key.span(), file.subspan(header.size));
}

}  // namespace velkora::vault::age
