/*
 * Checks verify_minisign with signatures made for each test by a key in the test's own folder. The
 * tests start from one valid signature, split it into its lines, change one part and encode it
 * again, so a refusal can be traced to that part. They also tell the errors for bad encoding, a
 * wrong key and a bad signature apart.
 */
#include "updater/minisign.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "updater/updater_test_support.hpp"

namespace velkora::updater {
namespace {

using testing::base64;

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The four lines of a signature file, decoded from the settings' Base64 form.
std::vector<std::string> signature_lines(const std::string& signature) {
  // Decoded Base64 is shorter than its text, so this size is enough; length then gives the real
  // end.
  std::vector<std::uint8_t> raw(signature.size());
  std::size_t length = 0;
  sodium_base642bin(raw.data(), raw.size(), signature.data(), signature.size(), nullptr, &length, nullptr,
                    sodium_base64_VARIANT_ORIGINAL);
  std::string text(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const auto end = text.find('\n', start);
    // Without a further newline, end - start is a huge count that substr cuts at the end of the
    // text. A closing newline adds no empty line: "a\nb\n" gives "a" and "b".
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The separator follows the last line too, so the result ends with a line break.
std::string join_lines(const std::vector<std::string>& lines, const char* separator = "\n") {
  std::string text;
  for (const auto& line : lines) text += line + separator;
  return base64(text);
}

class MinisignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_text(package_, "the package bytes\n");
    signature_ = key_.sign(package_, "timestamp:1740823200\tfile:package.tar.gz");
  }
  // The default data equals what SetUp wrote to the package, so a test can vary the signature
  // alone.
  Status verify(std::string_view signature, std::string_view data = "the package bytes\n") const {
    return verify_minisign(bytes_of(data), key_.pubkey(), signature);
  }

  // Declared first because the key and the package path are built from it; it is also destroyed
  // last.
  velkora::testing::TempDir dir_;
  testing::MinisignKey key_{dir_ / "key"};
  testing::fs::path package_ = dir_ / "package.tar.gz";
  std::string signature_;
};

TEST_F(MinisignTest, SignaturesOfTheToolVerifyInBothModes) {
  EXPECT_THAT(verify(signature_), IsOk());
  const std::string legacy = key_.sign(package_, "legacy", true);
  // The second Base64 character tells the algorithm: "U" for "ED" (prehashed), "W" for "Ed" (legacy).
  EXPECT_EQ(signature_lines(signature_)[1].substr(0, 2), "RU");
  EXPECT_EQ(signature_lines(legacy)[1].substr(0, 2), "RW");
  EXPECT_THAT(verify(legacy), IsOk());
  // Line ends written as CR LF read the same.
  EXPECT_THAT(verify(join_lines(signature_lines(signature_), "\r\n")), IsOk());
}

TEST_F(MinisignTest, ChangedBytesOrAnotherKeyFail) {
  const auto changed = verify(signature_, "the package bytes!\n");
  ASSERT_FALSE(changed.ok());
  EXPECT_EQ(changed.error(), kMinisignBadSignature);

  const auto legacy_changed = verify(key_.sign(package_, "legacy", true), "The package bytes\n");
  ASSERT_FALSE(legacy_changed.ok());
  EXPECT_EQ(legacy_changed.error(), kMinisignBadSignature);

  const testing::MinisignKey other(dir_ / "other");
  // The bytes match the signature here. The key id inside the signature is what differs, so the
  // error names the key and not the signature.
  const auto foreign = verify_minisign(bytes_of("the package bytes\n"), other.pubkey(), signature_);
  ASSERT_FALSE(foreign.ok());
  EXPECT_EQ(foreign.error(), kMinisignWrongKey);
}

TEST_F(MinisignTest, TrustedCommentAndGlobalSignatureAreChecked) {
  auto lines = signature_lines(signature_);
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_TRUE(lines[2].starts_with("trusted comment: "));

  auto comment = lines;
  // The global signature on the fourth line covers the trusted comment, so another file name alone
  // breaks it.
  comment[2] = "trusted comment: timestamp:1740823200\tfile:other.tar.gz";
  EXPECT_EQ(verify(join_lines(comment)).error(), kMinisignBadSignature);

  // The untrusted comment is not covered by any signature.
  auto untrusted = lines;
  untrusted[0] = "untrusted comment: anything at all";
  EXPECT_THAT(verify(join_lines(untrusted)), IsOk());

  auto global = lines;
  // This global signature is genuine and from the same key, but it was made over a different
  // comment.
  global[3] = signature_lines(key_.sign(package_, "another comment"))[3];
  EXPECT_EQ(verify(join_lines(global)).error(), kMinisignBadSignature);
}

TEST_F(MinisignTest, MalformedDataIsAnEncodingError) {
  auto lines = signature_lines(signature_);
  auto no_prefix = lines;
  no_prefix[2] = no_prefix[2].substr(std::string("trusted comment: ").size());
  auto short_line = lines;
  // 40 Base64 characters hold 30 bytes, fewer than the 74 that algorithm, key id and signature
  // take.
  short_line[1] = short_line[1].substr(0, 40);
  auto bad_algorithm = lines;
  bad_algorithm[1][1] = 'X';  // the second Base64 character carries the algorithm's first letter
  const std::string invalid_utf8 =
      base64("untrusted comment: \xff\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3]);

  for (const std::string& signature :
       {std::string("not base64!"), std::string(""), join_lines({lines[0], lines[1], lines[2]}),
        join_lines(no_prefix), join_lines(short_line), join_lines(bad_algorithm), invalid_utf8,
        signature_ + "=="}) {
    const auto verified = verify(signature);
    ASSERT_FALSE(verified.ok()) << signature;
    EXPECT_EQ(verified.error(), kMinisignBadEncoding) << signature;
  }
  // The first key decodes to just three bytes, the second lacks its key line, and the third has a
  // key line of only two bytes.
  for (const std::string& key : {std::string("AAAA"), base64("untrusted comment: minisign public key\n"),
                                 base64("untrusted comment: x\nRWQ=\n")}) {
    const auto verified = verify_minisign(bytes_of("the package bytes\n"), key, signature_);
    ASSERT_FALSE(verified.ok()) << key;
    EXPECT_EQ(verified.error(), kMinisignBadEncoding) << key;
  }
}

TEST_F(MinisignTest, KeyAlgorithmLetterDMayBeUpperCase) {
  // "RW" starts the Base64 of "Ed", "RU" that of "ED"; the bits after them are the same.
  const auto key_lines = signature_lines(key_.pubkey());
  ASSERT_TRUE(key_lines[1].starts_with("RW"));
  std::string upper = key_lines[1];
  upper[1] = 'U';
  const std::string key = join_lines({key_lines[0], upper});
  EXPECT_THAT(verify_minisign(bytes_of("the package bytes\n"), key, signature_), IsOk());
}

}  // namespace
}  // namespace velkora::updater
