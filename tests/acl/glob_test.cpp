/*
 * Runs glob_match over a table of patterns and texts with the expected answer for each.
 */
#include "platform/acl/glob.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velkora::platform {
namespace {

struct GlobCase {
  std::string pattern;
  std::string text;
  bool matches;
};

TEST(GlobMatch, Table) {
  using namespace std::string_literals;
  // A pattern must cover the whole text, and the star also crosses slashes and matches a leading
  // dot, unlike shell file matching. In the last two rows the s suffix keeps the embedded null; as
  // plain literals both strings would end there and equal "main".
  const GlobCase cases[] = {
      {"main", "main", true},
      {"main", "main2", false},
      {"main", "mai", false},
      {"main", "Main", false},
      {"main", "", false},
      {"", "", true},
      {"*", "", true},
      {"*", "any label/with.dots", true},
      {"main-*", "main-2", true},
      {"main-*", "main", false},
      {"*-panel", "settings-panel", true},
      {"m?in", "main", true},
      {"m?in", "min", false},
      {"m?in", "maain", false},
      {"[mn]ain", "nain", true},
      {"[!m]ain", "main", false},
      {"[a-c]x", "bx", true},
      {"a*/b", "a/x/b", true},
      {"*", ".hidden", true},
      {"\\*", "*", true},
      {"\\*", "x", false},
      {"main", "main\0x"s, false},
      {"main\0x"s, "main", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(glob_match(c.pattern, c.text), c.matches)
        << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace velkora::platform
