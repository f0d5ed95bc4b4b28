/*
 * Exercises file writing against a real temporary folder and reads the folder back afterwards. The
 * plain write is judged by contents, mode bits and error texts. The replace and save tests go
 * through a FailingFileSystem, which records the name of each step and can break one chosen by its
 * index, so they check both the order of the steps and what a failure at each point leaves on
 * disk. Saving adds one path to replacing: when the folder takes no new file, the existing file is
 * overwritten where it is.
 */
#include "base/file_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/failing_file_system.hpp"
#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"

namespace velkora::base {
namespace {

namespace fs = std::filesystem;

// The span borrows the characters, so the text has to outlive the call that uses it.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A file that cannot be opened also reads as an empty string, so an expected "" does not by itself
// show that the file exists.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WriteFile, CreatesWithTheModeOrReplacesTheContents) {
  const velkora::testing::TempDir dir;
  // The umask belongs to the whole process. It is pinned so that the expected mode is known (0666
  // without the bits of 022 is 0644), and put back before the first ASSERT, which could otherwise
  // return with it still changed.
  const mode_t previous_umask = ::umask(022);
  const Status created = write_file(dir / "new.txt", bytes_of("first, longer contents"), 0666);
  ::umask(previous_umask);
  ASSERT_THAT(created, IsOk());
  struct stat info {};
  ASSERT_EQ(::stat((dir / "new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);

  // The new text has 6 bytes against the 22 already there, so a write that did not cut the file
  // would leave a visible tail. The 0600 must have no effect, because the mode counts only when
  // the file is created.
  ASSERT_THAT(write_file(dir / "new.txt", bytes_of("second"), 0600), IsOk());
  EXPECT_EQ(read_text(dir / "new.txt"), "second");
  ASSERT_EQ(::stat((dir / "new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u) << "an existing file keeps its mode";

  // Empty contents still have to empty the file; they are not a request to do nothing.
  ASSERT_THAT(write_file(dir / "new.txt", {}, 0600), IsOk());
  EXPECT_EQ(read_text(dir / "new.txt"), "");
}

TEST(WriteFile, FailuresCarryTheSystemsDescription) {
  const velkora::testing::TempDir dir;
  // The parent folder does not exist and is not created on the way; the error text joins the
  // system's message with its errno value.
  EXPECT_EQ(write_file(dir / "missing" / "x.txt", bytes_of("x"), 0644).error(),
            "No such file or directory (os error 2)");
  EXPECT_EQ(write_file(dir.path(), bytes_of("x"), 0644).error(), "Is a directory (os error 21)");

  // O_CREAT together with O_RDONLY gives a valid descriptor that refuses writes. write_all hands
  // the errno value back as its result, with 0 for success.
  const int read_only = ::open((dir / "r.txt").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(read_only, 0);
  EXPECT_EQ(write_all(read_only, bytes_of("x")), EBADF);
  EXPECT_EQ(write_all(read_only, {}), 0);
  ::close(read_only);
}

// directory_iterator gives no fixed order. The callers expect at most one name, so the list is not
// sorted; a test with more names would have to sort it.
std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(ReplaceFile, SyncsTheDataBeforeTheRenameAndTheFolderAfterIt) {
  const velkora::testing::TempDir dir;
  // Built without arguments, it breaks no step and only records them.
  velkora::testing::FailingFileSystem counting;
  // The result is an optional failure, so an empty one means success.
  ASSERT_FALSE(replace_file(counting, dir / "f", bytes_of("new"), 0644, false));
  // Without the sync before the rename, a crash could leave the final name on a file whose data
  // never reached the disk. The folder sync then makes the rename itself last.
  EXPECT_EQ(counting.steps(),
            (std::vector<std::string>{"create", "write", "sync", "close", "rename", "sync_directory"}));
  EXPECT_EQ(read_text(dir / "f"), "new");
}

// Each step of a replacement fails, or the machine stops there: afterwards the file holds all of its old
// contents or all of the new ones.
TEST(ReplaceFile, AFailureOrACrashAtAnyStepLeavesTheOldOrTheNewContents) {
  using Mode = velkora::testing::FailingFileSystem::Mode;
  const std::string old_text = "old contents";
  // The two texts differ in length and in letters, 12 bytes against 100,000, so a partly written
  // file equals neither of them.
  const std::string new_text = std::string(100'000, 'n');
  // One index for each recorded step, from 0 for create to 5 for sync_directory. A step added to
  // the replacement needs a higher count here, or its failure goes untested.
  constexpr std::size_t kSteps = 6;
  for (const Mode mode : {Mode::fail, Mode::stop}) {
    for (std::size_t step = 0; step < kSteps; ++step) {
      const std::string name =
          std::string(mode == Mode::fail ? "fail" : "stop") + " at " + std::to_string(step);
      const velkora::testing::TempDir dir;
      ASSERT_THAT(write_file(dir / "f", bytes_of(old_text), 0644), IsOk());
      velkora::testing::FailingFileSystem failing(step, mode);
      const std::optional<WriteFailure> failed =
          replace_file(failing, dir / "f", bytes_of(new_text), 0644, false);
      ASSERT_TRUE(failed.has_value()) << name;
      EXPECT_EQ(failed->error, EIO) << name;
      const std::string after = read_text(dir / "f");
      EXPECT_TRUE(after == old_text || after == new_text) << name << ": " << after.size() << " bytes";
      // Only a failure that got past the rename leaves the new contents in place.
      EXPECT_EQ(after == new_text, failed->step == WriteStep::sync_directory) << name;
      // A stopped machine cannot clean up after itself, so a leftover temporary file is accepted
      // there. After an ordinary failure only the target may remain.
      if (mode == Mode::fail) {
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"f"}) << name;
      }
    }
  }
}

// A folder the user cannot change, holding a file they may write: the save overwrites that file where it is.
TEST(SaveFile, OverwritesAFileInPlaceWhenItsFolderTakesNoNewFile) {
  using Mode = velkora::testing::FailingFileSystem::Mode;
  // failing_call counts from 0 in the order of steps, so 1 is open, 2 is write and 4 is sync. An
  // error of 0 means that no failure is expected, and after is compared only when target_exists is
  // set.
  struct Case {
    const char* name;
    bool target_exists;
    std::optional<std::size_t> failing_call;
    std::vector<std::string> steps;
    std::optional<WriteStep> failed_step;
    int error;
    std::string after;
  };
  // The write comes before the truncate: "new" over "old, longer contents" gives "new, longer
  // contents" until the cut to 3 bytes. Because opening does not empty the file, a write that
  // fails at once leaves the old text whole.
  const std::vector<std::string> in_place{"create", "open", "write", "truncate", "sync", "close"};
  // With no file to fall back on, the failure reported is the refused create with EACCES, although
  // open was tried after it. Once the target does open, the later step that failed is the one
  // reported.
  const Case cases[] = {
      {"a longer file is cut to the new contents", true, std::nullopt, in_place, std::nullopt, 0, "new"},
      {"no file to overwrite", false, std::nullopt, {"create", "open"}, WriteStep::create, EACCES, ""},
      {"the file cannot be opened either",
       true,
       1,
       {"create", "open"},
       WriteStep::open,
       EIO,
       "old, longer contents"},
      {"the in-place write fails",
       true,
       2,
       {"create", "open", "write", "close"},
       WriteStep::write,
       EIO,
       "old, longer contents"},
      {"a flush that fails is reported",
       true,
       4,
       {"create", "open", "write", "truncate", "sync", "close"},
       WriteStep::sync,
       EIO,
       "new"},
  };
  for (const Case& c : cases) {
    const velkora::testing::TempDir dir;
    if (c.target_exists) {
      ASSERT_THAT(write_file(dir / "f", bytes_of("old, longer contents"), 0644), IsOk());
    }
    velkora::testing::FailingFileSystem file_system =
        c.failing_call ? velkora::testing::FailingFileSystem(*c.failing_call, Mode::fail)
                       : velkora::testing::FailingFileSystem();
    // Locking makes the create step fail in each case and so leads to the in-place path;
    // failing_call adds a second failure further on.
    file_system.lock_folders();
    const std::optional<WriteFailure> failed = save_file(file_system, dir / "f", bytes_of("new"), 0644);
    EXPECT_EQ(file_system.steps(), c.steps) << c.name;
    EXPECT_EQ(failed ? std::optional<WriteStep>(failed->step) : std::nullopt, c.failed_step) << c.name;
    EXPECT_EQ(failed ? failed->error : 0, c.error) << c.name;
    if (c.target_exists) {
      EXPECT_EQ(read_text(dir / "f"), c.after) << c.name;
    }
    EXPECT_EQ(entries(dir.path()),
              c.target_exists ? std::vector<std::string>{"f"} : std::vector<std::string>{})
        << c.name;
  }
}

// Any other failure to create the temporary file is not a reason to give up crash safety.
TEST(SaveFile, LeavesTheFileAloneWhenTheTemporaryFileFailsForAnotherReason) {
  const velkora::testing::TempDir dir;
  ASSERT_THAT(write_file(dir / "f", bytes_of("old"), 0644), IsOk());
  // Breaking step 0 in an unlocked folder makes create fail for a reason other than a refused
  // folder, so the save has to end there without trying open.
  velkora::testing::FailingFileSystem failing(0, velkora::testing::FailingFileSystem::Mode::fail);
  const std::optional<WriteFailure> failed = save_file(failing, dir / "f", bytes_of("new"), 0644);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->step, WriteStep::create);
  EXPECT_EQ(failing.steps(), std::vector<std::string>{"create"});
  EXPECT_EQ(read_text(dir / "f"), "old");
}

TEST(WriteFile, ReplacesTheFileALinkPointsTo) {
  const velkora::testing::TempDir dir;
  ASSERT_THAT(write_file(dir / "real.txt", bytes_of("before"), 0600), IsOk());
  fs::create_symlink(dir / "real.txt", dir / "link.txt");
  // The write follows the link: the link stays a link, and the target keeps its own 0600 instead
  // of taking the 0644 passed here.
  ASSERT_THAT(write_file(dir / "link.txt", bytes_of("after"), 0644), IsOk());
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(read_text(dir / "real.txt"), "after");
  struct stat info {};
  ASSERT_EQ(::stat((dir / "real.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace velkora::base
