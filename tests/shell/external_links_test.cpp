#include "shell/external_links.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.hpp"

namespace velkora::shell {
namespace {

namespace fs = std::filesystem;

// Puts a recording stand-in for the system opener first on PATH.
class ExternalLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_path_ = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }
  void install_opener(int exit_status) {
    const fs::path opener = dir_ / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> '" << (dir_ / "opened").string()
                          << "'\nexit " << exit_status << "\n";
    fs::permissions(opener, fs::perms::owner_all);
  }
  std::string opened() const {
    std::ifstream in(dir_ / "opened");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  testing::TempDir temp_;
  const fs::path& dir_ = temp_.path();
  std::string old_path_;
};

TEST_F(ExternalLinksTest, OpensTheFourSchemesWithTheTextAsReceived) {
  install_opener(0);
  for (const char* url :
       {"https://velkora.test/docs?x=1#top", "HTTPS://Velkora.test/Docs", "http://a.test",
        "mailto:team@velkora.test", "sms:+15550100", "https://a.test/?q=$(id);rm -rf ~&b=`x`|y"}) {
    const Status status = open_desktop_url(url);
    EXPECT_TRUE(status.ok()) << url << ": " << (status ? "" : status.error());
  }
  EXPECT_EQ(opened(),
            "1\nhttps://velkora.test/docs?x=1#top\n1\nHTTPS://Velkora.test/Docs\n1\nhttp://a.test\n"
            "1\nmailto:team@velkora.test\n1\nsms:+15550100\n1\nhttps://a.test/?q=$(id);rm -rf ~&b=`x`|y\n");
}

TEST_F(ExternalLinksTest, RefusesRelativeAndOtherSchemesWithoutStartingTheOpener) {
  install_opener(0);
  struct Case {
    const char* url;
    const char* error;
  };
  for (const Case& c : {Case{"/library", "Invalid external URL"}, Case{"", "Invalid external URL"},
                        Case{"file:///etc/passwd", "External URL scheme is not allowed"},
                        Case{"velkora://velkora.test/doc", "External URL scheme is not allowed"},
                        Case{"javascript:alert(1)", "External URL scheme is not allowed"},
                        Case{"tel:+15550100", "External URL scheme is not allowed"}}) {
    const Status status = open_desktop_url(c.url);
    ASSERT_FALSE(status.ok()) << c.url;
    EXPECT_EQ(status.error(), c.error) << c.url;
  }
  EXPECT_EQ(opened(), "");
}

TEST_F(ExternalLinksTest, ReportsAnOpenerThatFails) {
  install_opener(3);
  const Status status = open_desktop_url("https://velkora.test");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "Browser command exited unsuccessfully");
}

TEST_F(ExternalLinksTest, ReportsAMissingOpener) {
  setenv("PATH", dir_.string().c_str(), 1);
  const Status status = open_external_browser("https://velkora.test");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().rfind("Failed to open browser: ", 0), 0u) << status.error();
}

}  // namespace
}  // namespace velkora::shell
