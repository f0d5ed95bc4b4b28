// The age project's public test kit (npm cctv-age): its scrypt-stanza and STREAM cases, run through the
// vault's age reader. Where the vault's own rules differ on purpose, the case is listed as an exception.
#include <gtest/gtest.h>
#include <sodium.h>

#include <map>
#include <memory>
#include <string>

#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "vault/age_scrypt.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault::age {
namespace {

using testing::from_hex;
using testing::to_hex;

struct KitCase {
  std::string name;
  std::multimap<std::string, std::string> fields;
  std::vector<std::uint8_t> file;

  std::string field(const std::string& key) const {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
  }
};

KitCase read_case(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = testing::read_file(path);
  // Copied whole: unoptimised test code takes seconds over the largest cases byte by byte.
  const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t split = text.find("\n\n");
  KitCase kit{
      path.filename().string(), {}, {bytes.begin() + static_cast<std::ptrdiff_t>(split + 2), bytes.end()}};
  std::size_t start = 0;
  while (start < split) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, std::min(end, split) - start);
    const std::size_t colon = line.find(": ");
    kit.fields.emplace(line.substr(0, colon), line.substr(colon + 2));
    start = std::min(end, split) + 1;
  }
  return kit;
}

// The kit's expectation classes, told apart by how our errors begin.
std::string outcome(const Result<base::SecretBytes>& result, const std::string& expected_payload) {
  if (result.ok()) {
    std::uint8_t digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, result->data(), result->size());
    return to_hex(digest) == expected_payload ? "success" : "wrong payload";
  }
  const std::string& error = result.error();
  if (error.starts_with(kHeaderError)) return "header failure";
  if (error == kUnwrapError) return "no match";
  if (error == kMacError) return "HMAC failure";
  if (error.starts_with("invalid age payload: ")) return "payload failure";
  return "unexpected error: " + error;
}

class AgeTestKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testing::age_tool_unavailable()) return;
    dir_ = std::make_unique<velkora::testing::TempDir>();
    export_error_ = testing::run_age_tool({"export-kit", dir_->path().string()});
  }
  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    if (const auto why = testing::age_tool_unavailable()) GTEST_SKIP() << *why;
    ASSERT_FALSE(export_error_) << *export_error_;
  }

  static std::vector<KitCase> cases(const std::string& prefix) {
    std::vector<KitCase> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_->path())) {
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(read_case(entry.path()));
    }
    return found;
  }

  static inline std::unique_ptr<velkora::testing::TempDir> dir_;
  static inline std::optional<std::string> export_error_;
};

TEST_F(AgeTestKit, ScryptStanzaCases) {
  // Documented differences of the vault reader, which follows the vault's own header rules.
  const std::map<std::string, std::string> exceptions{
      // The vault writes and reads work factor 0; this stanza was wrapped at another factor, so it fails
      // later.
      {"scrypt_work_factor_zero", "no match"},
      // The vault's header admits only the lower-case "scrypt" stanza: an unknown type is a header failure.
      {"scrypt_uppercase", "header failure"},
  };
  int run = 0;
  for (const KitCase& kit : cases("scrypt")) {
    SCOPED_TRACE(kit.name);
    if (kit.name == "scrypt_work_factor_23") {
      // Accepted by the vault (limit 23); unwrapping would cost scrypt's 8 GiB at N = 2^23, so only the
      // header is read here.
      const Result<ScryptHeader> header = parse_scrypt_header(kit.file);
      ASSERT_THAT(header, IsOk());
      EXPECT_EQ(header->work_factor, 23u);
      ++run;
      continue;
    }
    const std::string passphrase = kit.field("passphrase");
    const auto exception = exceptions.find(kit.name);
    const std::string expected = exception != exceptions.end() ? exception->second : kit.field("expect");
    EXPECT_EQ(outcome(decrypt(kit.file, testing::bytes_of(passphrase)), kit.field("payload")), expected)
        << "kit expects " << kit.field("expect")
        << (kit.field("comment").empty() ? "" : ": " + kit.field("comment"));
    ++run;
  }
  EXPECT_EQ(run, 25);
}

TEST_F(AgeTestKit, StreamCases) {
  // The header of these cases wraps the file key for an X25519 identity; the kit states the file key, so the
  // payload (nonce and STREAM) is read with it directly.
  int run = 0;
  for (const KitCase& kit : cases("stream_")) {
    SCOPED_TRACE(kit.name);
    const std::string text(reinterpret_cast<const char*>(kit.file.data()), kit.file.size());
    const std::size_t mac_line = text.find("\n--- ");
    ASSERT_NE(mac_line, std::string::npos);
    const std::size_t header_end = text.find('\n', mac_line + 1) + 1;
    const std::span<const std::uint8_t> payload = std::span(kit.file).subspan(header_end);
    EXPECT_EQ(outcome(decrypt_payload(from_hex(kit.field("file key")), payload), kit.field("payload")),
              kit.field("expect"))
        << kit.field("comment");
    ++run;
  }
  EXPECT_EQ(run, 28);
}

}  // namespace
}  // namespace velkora::vault::age
