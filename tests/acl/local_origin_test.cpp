/*
 * Runs is_local_origin over a table of URLs: local means the app scheme with exactly the host
 * localhost and no user, password or port.
 */
#include "platform/acl/local_origin.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velkora::platform {
namespace {

struct OriginCase {
  std::string url;
  bool local;
};

TEST(IsLocalOrigin, Table) {
  // Case does not matter in scheme and host, nor does any path, query or fragment after them. A
  // port is refused even when it is 0, and only an empty one counts as absent. The host is
  // compared without percent-decoding, so "%6Cocalhost" fails although %6C stands for "l", and a
  // backslash does not act as a slash.
  const OriginCase cases[] = {
      {"app://localhost/", true},
      {"app://localhost", true},
      {"app://localhost/index.html?x", true},
      {"app://localhost/docs/view/desktop-route?id=1#top", true},
      {"app://localhost?x", true},
      {"app://localhost#x", true},
      {"APP://LOCALHOST", true},
      {"App://LocalHost/index.html", true},
      // Parsing makes these the same URL as app://localhost/ (empty port, outer spaces and tabs dropped).
      {"app://localhost:/", true},
      {" app://localhost/ ", true},
      {"app://local\thost/", true},
      {"app://localhost.evil/", false},
      {"app://localhost.", false},
      {"app://evil.localhost/", false},
      {"app://other/", false},
      {"app://user@localhost/", false},
      {"app://:secret@localhost/", false},
      {"app://localhost@evil/", false},
      {"app://localhost:8080/", false},
      {"app://localhost:0/", false},
      {"app://%6Cocalhost/", false},
      {"app://localhost\\evil/", false},
      {"app:/localhost/", false},
      {"app:localhost/", false},
      {"app:\\\\localhost/", false},
      {"app:// localhost/", false},
      {"apps://localhost/", false},
      {"ap://localhost/", false},
      {"https://localhost/", false},
      {"http://localhost/", false},
      {"file:///index.html", false},
      {"about:blank", false},
      {"", false},
      {"app", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_local_origin(c.url), c.local) << c.url;
}

}  // namespace
}  // namespace velkora::platform
