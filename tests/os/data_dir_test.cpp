/*
 * Checks that app_local_data_dir puts the application's folder under an absolute XDG_DATA_HOME,
 * and under .local/share in HOME when that variable is relative. ScopedEnv changes a variable for
 * one test and puts the old state back.
 */
#include "os/data_dir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace velkora::os {
namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv may invalidate the text getenv points to.
    if (const char* old = getenv(name)) old_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppLocalDataDir, FollowsXdgDataHome) {
  ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
  EXPECT_EQ(app_local_data_dir("com.velkora.desktop").value(), "/srv/data/com.velkora.desktop");
}

TEST(AppLocalDataDir, IgnoresRelativeXdgDataHome) {
  ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
  ScopedEnv home("HOME", "/home/reader");
  EXPECT_EQ(app_local_data_dir("com.velkora.desktop").value(),
            "/home/reader/.local/share/com.velkora.desktop");
}

}  // namespace
}  // namespace velkora::os
