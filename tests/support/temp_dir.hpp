#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace velkora::testing {

// A fresh folder for the running test, or in SetUpTestSuite for the running suite, named after it and removed
// again at the end.
class TempDir {
 public:
  TempDir() {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    std::string name = "velkora-";
    if (const auto* test = unit.current_test_info()) {
      name += std::string(test->test_suite_name()) + "-" + test->name();
    } else if (const auto* suite = unit.current_test_suite()) {
      name += suite->name();
    }
    // Parameterised names hold "/".
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace velkora::testing
