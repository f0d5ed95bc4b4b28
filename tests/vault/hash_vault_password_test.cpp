/*
 * Pins hash_vault_password to fixed SHA-256 digests, compared as hex text, for an empty, a plain
 * ASCII and a binary password.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vault/store.hpp"
#include "vault_test_support.hpp"

namespace velkora::vault {
namespace {

using testing::bytes_of;
using testing::to_hex;

TEST(HashVaultPassword, IsTheSha256DigestOfTheBytes) {
  struct Case {
    std::string_view password;
    const char* digest;
  };
  // The last password spells out its length of 2, since a plain literal would end at the NUL byte
  // and count as empty.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string_view("\0\xff", 2), "06eb7d6a69ee19e5fbdf749018d3d2abfa04bcbd1365db312eb86dc7169389b8"},
  };
  for (const Case& c : cases) {
    const auto digest = hash_vault_password(bytes_of(c.password));
    EXPECT_EQ(to_hex(digest.span()), c.digest) << c.password;
  }
}

}  // namespace
}  // namespace velkora::vault
