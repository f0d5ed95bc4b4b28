// minisign verification on libsodium's Ed25519 and BLAKE2b: no Debian library reads the minisign format.
#include "updater/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/base64.hpp"
#include "base/secret_memory.hpp"
#include "base/utf8.hpp"

namespace velkora::updater {
namespace {

constexpr std::string_view kTrustedCommentPrefix = "trusted comment: ";

// The decoded second line of a public-key file, without its two-byte algorithm tag.
struct PublicKey {
  std::array<std::uint8_t, 8> key_id;
  std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> key;
};

// Two signatures by the same key: `signature` covers the data or its digest, `global_signature`
// covers the bytes of `signature` followed by the trusted comment.
struct Signature {
  bool prehashed;
  std::array<std::uint8_t, 8> key_id;
  std::array<std::uint8_t, crypto_sign_BYTES> signature;
  std::string trusted_comment;
  std::array<std::uint8_t, crypto_sign_BYTES> global_signature;
};

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text ends here, because substr would throw on a start of npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The outer Base64 layer: the text of a minisign file, which must be UTF-8.
std::optional<std::string> decode_file_text(std::string_view base64) {
  auto bytes = base::base64_decode(trim(base64), base::Base64Variant::standard);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  if (!base::is_utf8(text)) return std::nullopt;
  return text;
}

// The lines are views into `text`, which must outlive them. A final newline adds no empty line:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

std::optional<PublicKey> read_public_key(std::string_view text) {
  const auto lines = lines_of(text);
  // The first line is a free comment and is not looked at; lines after the second are ignored.
  if (lines.size() < 2) return std::nullopt;
  const auto bytes = base::base64_decode(trim(lines[1]), base::Base64Variant::standard);
  // Two tag bytes, eight of key id and 32 of key make 42. The exact size is what makes the fixed
  // offsets below valid.
  if (!bytes || bytes->size() != 2 + 8 + crypto_sign_PUBLICKEYBYTES) return std::nullopt;
  if ((*bytes)[0] != 'E' || ((*bytes)[1] != 'd' && (*bytes)[1] != 'D')) return std::nullopt;
  PublicKey key;
  std::copy_n(bytes->begin() + 2, 8, key.key_id.begin());
  std::copy_n(bytes->begin() + 10, key.key.size(), key.key.begin());
  return key;
}

std::optional<Signature> read_signature(std::string_view text) {
  const auto lines = lines_of(text);
  // The count is tested first, since the prefix test and the reads below index up to the fourth
  // line.
  if (lines.size() < 4 || !lines[2].starts_with(kTrustedCommentPrefix)) return std::nullopt;
  const auto bytes = base::base64_decode(trim(lines[1]), base::Base64Variant::standard);
  const auto global = base::base64_decode(trim(lines[3]), base::Base64Variant::standard);
  // The second line holds 2 + 8 + 64 = 74 bytes, the fourth a bare 64-byte signature without tag
  // or key id.
  if (!bytes || bytes->size() != 2 + 8 + crypto_sign_BYTES || !global ||
      global->size() != crypto_sign_BYTES) {
    return std::nullopt;
  }
  Signature signature;
  if ((*bytes)[0] != 'E' || ((*bytes)[1] != 'D' && (*bytes)[1] != 'd')) return std::nullopt;
  // The tag's second letter decides what was signed: 'D' the BLAKE2b digest, 'd' the data itself.
  signature.prehashed = (*bytes)[1] == 'D';
  std::copy_n(bytes->begin() + 2, 8, signature.key_id.begin());
  std::copy_n(bytes->begin() + 10, signature.signature.size(), signature.signature.begin());
  // Kept exactly as written after the prefix, not trimmed, because the global signature covers
  // these very bytes.
  signature.trusted_comment = std::string(lines[2].substr(kTrustedCommentPrefix.size()));
  std::copy(global->begin(), global->end(), signature.global_signature.begin());
  return signature;
}

bool ed25519_valid(std::span<const std::uint8_t> signature, std::span<const std::uint8_t> message,
                   std::span<const std::uint8_t> key) {
  return crypto_sign_verify_detached(signature.data(), message.data(), message.size(), key.data()) == 0;
}

}  // namespace

Status verify_minisign(std::span<const std::uint8_t> data, std::string_view public_key,
                       std::string_view signature) {
  // libsodium must be initialised before the hashing and verification below.
  VELKORA_TRY(base::init_sodium());
  const auto key_text = decode_file_text(public_key);
  const auto signature_text = decode_file_text(signature);
  if (!key_text || !signature_text) return make_error(std::string(kMinisignBadEncoding));
  const auto key = read_public_key(*key_text);
  const auto sig = read_signature(*signature_text);
  if (!key || !sig) return make_error(std::string(kMinisignBadEncoding));
  // The key id only tells a wrong key from damaged data and gets its own error text; the proof is
  // in the two signature checks that follow.
  if (sig->key_id != key->key_id) return make_error(std::string(kMinisignWrongKey));

  // Declared outside the branch because signed_bytes may point into it until the check is done.
  // The maximum size, 64 bytes, gives the BLAKE2b-512 that the prehashed form signs.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  std::span<const std::uint8_t> signed_bytes = data;
  if (sig->prehashed) {
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    signed_bytes = digest;
  }
  if (!ed25519_valid(sig->signature, signed_bytes, key->key))
    return make_error(std::string(kMinisignBadSignature));

  // Rebuilds the message of the global signature, 64 signature bytes and then the comment text. A
  // changed comment therefore fails even when the data itself verifies.
  std::vector<std::uint8_t> global_message(sig->signature.begin(), sig->signature.end());
  global_message.insert(global_message.end(), sig->trusted_comment.begin(), sig->trusted_comment.end());
  if (!ed25519_valid(sig->global_signature, global_message, key->key)) {
    return make_error(std::string(kMinisignBadSignature));
  }
  return {};
}

}  // namespace velkora::updater
