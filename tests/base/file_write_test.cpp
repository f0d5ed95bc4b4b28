#include "base/file_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/failing_file_system.hpp"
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

std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(ReplaceFile, SyncsTheDataBeforeTheRenameAndTheFolderAfterIt) {
  const velkora::testing::TempDir dir;
  velkora::testing::FailingFileSystem counting;
  ASSERT_FALSE(replace_file(counting, dir / "f", bytes_of("new"), 0644, false));
  EXPECT_EQ(counting.steps(),
            (std::vector<std::string>{"create", "write", "sync", "close", "rename", "sync_directory"}));
  EXPECT_EQ(read_text(dir / "f"), "new");
}

// Each step of a replacement fails, or the machine stops there: afterwards the file holds all of its old
// contents or all of the new ones.
TEST(ReplaceFile, AFailureOrACrashAtAnyStepLeavesTheOldOrTheNewContents) {
  using Mode = velkora::testing::FailingFileSystem::Mode;
  const std::string old_text = "old contents";
  const std::string new_text = std::string(100'000, 'n');
  constexpr std::size_t kSteps = 6;
  for (const Mode mode : {Mode::fail, Mode::stop}) {
    for (std::size_t step = 0; step < kSteps; ++step) {
      const std::string name =
          std::string(mode == Mode::fail ? "fail" : "stop") + " at " + std::to_string(step);
      const velkora::testing::TempDir dir;
      ASSERT_TRUE(write_file(dir / "f", bytes_of(old_text), 0644).ok());
      velkora::testing::FailingFileSystem failing(step, mode);
      const std::optional<WriteFailure> failed =
          replace_file(failing, dir / "f", bytes_of(new_text), 0644, false);
      ASSERT_TRUE(failed.has_value()) << name;
      EXPECT_EQ(failed->error, EIO) << name;
      const std::string after = read_text(dir / "f");
      EXPECT_TRUE(after == old_text || after == new_text) << name << ": " << after.size() << " bytes";
      // Only a failure that got past the rename leaves the new contents in place.
      EXPECT_EQ(after == new_text, failed->step == WriteStep::sync_directory) << name;
      if (mode == Mode::fail) {
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"f"}) << name;
      }
    }
  }
}

TEST(WriteFile, ReplacesTheFileALinkPointsTo) {
  const velkora::testing::TempDir dir;
  ASSERT_TRUE(write_file(dir / "real.txt", bytes_of("before"), 0600).ok());
  fs::create_symlink(dir / "real.txt", dir / "link.txt");
  ASSERT_TRUE(write_file(dir / "link.txt", bytes_of("after"), 0644).ok());
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(read_text(dir / "real.txt"), "after");
  struct stat info {};
  ASSERT_EQ(::stat((dir / "real.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace velkora::base
