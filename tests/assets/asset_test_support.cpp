/*
 * Gives the asset tests their reference values: raw fixture files, plain byte vectors to compare
 * with, and script hashes computed independently of the packer. Served bytes pass through
 * to_vector, so that a mismatch is an ordinary vector comparison. Unreadable input throws, which
 * fails the running test instead of yielding an empty value.
 */
#include "asset_test_support.hpp"

#include <botan/base64.h>
#include <botan/hash.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velkora::testing {

std::filesystem::path fixture_export_dir() {
  return std::filesystem::path(VELKORA_SOURCE_DIR) / "tests/assets/fixtures/export";
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> to_vector(const platform::AssetBytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Keeps nullopt apart from an empty vector, so an entry that cannot be served never equals an
// empty file.
std::optional<std::vector<std::uint8_t>> to_vector(const std::optional<platform::AssetBytes>& bytes) {
  if (!bytes) return std::nullopt;
  return to_vector(*bytes);
}

std::string botan_script_hash(const std::vector<std::uint8_t>& script) {
  const auto sha256 = Botan::HashFunction::create_or_throw("SHA-256");
  const auto digest = sha256->process(script);
  return "'sha256-" + Botan::base64_encode(digest) + "'";
}

std::vector<std::string> recomputed_script_hashes(const platform::EmbeddedAssets& assets) {
  std::vector<std::string> hashes;
  for (const platform::AssetEntry& entry : assets.entries()) {
    if (!entry.path.ends_with(".js")) continue;
    const auto script = assets.get(entry.path);
    // Skipping the script would just shorten the list and hide the cause.
    if (!script) throw std::runtime_error("cannot serve " + std::string(entry.path));
    hashes.push_back(botan_script_hash(*to_vector(script)));
  }
  // Sorted so that callers can compare with their own sorted list; duplicates stay.
  std::sort(hashes.begin(), hashes.end());
  return hashes;
}

}  // namespace velkora::testing
