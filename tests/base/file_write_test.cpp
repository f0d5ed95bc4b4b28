#include "base/file_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.hpp"

namespace velkora::base {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WriteFile, CreatesWithTheModeOrReplacesTheContents) {
  const velkora::testing::TempDir dir;
  const mode_t previous_umask = ::umask(022);
  const Status created = write_file(dir / "new.txt", bytes_of("first, longer contents"), 0666);
  ::umask(previous_umask);
  ASSERT_TRUE(created.ok()) << created.error();
  struct stat info {};
  ASSERT_EQ(::stat((dir / "new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);

  ASSERT_TRUE(write_file(dir / "new.txt", bytes_of("second"), 0600).ok());
  EXPECT_EQ(read_text(dir / "new.txt"), "second");
  ASSERT_EQ(::stat((dir / "new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u) << "an existing file keeps its mode";

  ASSERT_TRUE(write_file(dir / "new.txt", {}, 0600).ok());
  EXPECT_EQ(read_text(dir / "new.txt"), "");
}

TEST(WriteFile, FailuresCarryTheSystemsDescription) {
  const velkora::testing::TempDir dir;
  EXPECT_EQ(write_file(dir / "missing" / "x.txt", bytes_of("x"), 0644).error(),
            "No such file or directory (os error 2)");
  EXPECT_EQ(write_file(dir.path(), bytes_of("x"), 0644).error(), "Is a directory (os error 21)");

  const int read_only = ::open((dir / "r.txt").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(read_only, 0);
  EXPECT_EQ(write_all(read_only, bytes_of("x")), EBADF);
  EXPECT_EQ(write_all(read_only, {}), 0);
  ::close(read_only);
}

}  // namespace
}  // namespace velkora::base
