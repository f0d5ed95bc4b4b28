/*
 * Installs small packages into a temporary apps folder and compares whole directory trees
 * afterwards. The tests cover unpacking, the swap of the installed directory, the way back to the
 * kept release, and the administrator command used where the user may not write. Faults come in
 * through the hooks of InstallPlan and RestoreIo, so a chosen step fails or stops while the rest
 * works on real files. Many tests also list the apps folder, which shows backups or other folders
 * left behind.
 */
#include "updater/package_install.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "os/process.hpp"
#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "updater/previous_release.hpp"
#include "updater/updater_test_support.hpp"

namespace velkora::updater {
namespace {

namespace fs = std::filesystem;
using testing::Tree;

// share/old.txt is in the old tree only, so a new release merely copied over the old one would
// show up as a difference.
const Tree kOld = {{"velkora-desktop", "old program"}, {"share/old.txt", "only in the old release"}};
// The value "-> assets" stands for a symbolic link to assets, not for file text; the extraction
// test checks that share/current is a link.
const Tree kNew = {{"velkora-desktop", "new program"},
                   {"share/assets/index.html", "<html>"},
                   {"share/current", "-> assets"},
                   {"README", "1.14.6"}};

struct Entry {
  std::string path;
  std::string contents;
  std::string hardlink;  // non-empty: a hard link to this path
};

// A gzip tar archive written entry by entry, for entries the tar tool would not write.
std::vector<std::uint8_t> craft_archive(const std::vector<Entry>& entries) {
  // libarchive writes straight into this fixed 64 KiB buffer and counts the bytes in used, so a
  // crafted archive has to fit in it.
  std::vector<std::uint8_t> buffer(1 << 16);
  std::size_t used = 0;
  archive* out = archive_write_new();
  archive_write_add_filter_gzip(out);
  archive_write_set_format_pax_restricted(out);
  archive_write_open_memory(out, buffer.data(), buffer.size(), &used);
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.path.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    if (!e.hardlink.empty()) {
      // A hard link entry has a target in place of data, so it gets neither a size nor a body.
      archive_entry_set_hardlink(entry, e.hardlink.c_str());
    } else {
      archive_entry_set_size(entry, static_cast<la_int64_t>(e.contents.size()));
    }
    archive_write_header(out, entry);
    if (e.hardlink.empty()) archive_write_data(out, e.contents.data(), e.contents.size());
    archive_entry_free(entry);
  }
  // Closing flushes the compressor and the end of the archive; used is final only after it, so the
  // resize has to come later.
  archive_write_close(out);
  archive_write_free(out);
  buffer.resize(used);
  return buffer;
}

// Directory iteration has no fixed order, so the names are sorted to compare equal to a literal
// list. Hidden names are included, which makes leftovers such as .Velkora-previous visible.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets up the old release as installed in apps/Velkora and the new one as a signed archive outside
// apps. parent_ holds just Velkora at the start, so other names found there later come from the
// install.
class PackageInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_tree(app_, kOld);
    testing::write_tree(dir_ / "release" / "Velkora", kNew);
    fs::permissions(dir_ / "release" / "Velkora" / "velkora-desktop", fs::perms(0755));
    package_ = testing::pack_directory(dir_ / "release", "Velkora", dir_ / "package.tar.gz");
    signature_ = key_.sign(dir_ / "package.tar.gz", "velkora 1.14.6");
  }

  // A plan whose administrator command gets the package's signature and key.
  InstallPlan signed_plan() const {
    InstallPlan plan{app_};
    plan.signature = signature_;
    plan.public_key = key_.pubkey();
    return plan;
  }

  velkora::testing::TempDir dir_;
  fs::path parent_ = dir_ / "apps";
  fs::path app_ = parent_ / "Velkora";
  std::vector<std::uint8_t> package_;
  testing::MinisignKey key_{dir_ / "key"};
  std::string signature_;
};

TEST_F(PackageInstallTest, ExtractionDropsTheTopLevelDirectory) {
  const fs::path into = dir_ / "out";
  fs::create_directories(into);
  const auto top = extract_package(package_, into);
  ASSERT_THAT(top, IsOk());
  EXPECT_EQ(top.value(), "Velkora");
  EXPECT_EQ(testing::read_tree(into), kNew);
  EXPECT_TRUE(fs::is_symlink(into / "share" / "current"));
  EXPECT_NE(fs::status(into / "velkora-desktop").permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(PackageInstallTest, ExtractionRefusesArchivesThatLeaveTheirDirectory) {
  struct Case {
    std::vector<Entry> entries;
    const char* error;
  };
  const Case cases[] = {
      {{{"Velkora/a", "a", ""}, {"Other/b", "b", ""}},
       "the update package has more than one top-level directory"},
      {{{"Velkora/../../evil", "x", ""}},
       "the update package holds an entry outside its directory: Velkora/../../evil"},
      {{{"/etc/evil", "x", ""}}, "the update package holds an entry outside its directory: /etc/evil"},
      {{{"Velkora/a", "a", ""}, {"Velkora/b", "", "../a"}},
       "the update package holds a link outside its directory: ../a"},
      {{}, "the update package is empty"},
  };
  for (const Case& c : cases) {
    const fs::path into = dir_ / "refused";
    fs::remove_all(into);
    fs::create_directories(into);
    const auto top = extract_package(craft_archive(c.entries), into);
    ASSERT_FALSE(top.ok()) << c.error;
    EXPECT_EQ(top.error(), c.error);
    // Unpacked under refused, Velkora/../../evil would climb from Velkora to refused and on to
    // dir_, so this is where a stray file would show.
    EXPECT_FALSE(fs::exists(dir_ / "evil"));
  }
  // Odd spelling is accepted as long as it stays inside: ./Velkora//b counts as b in Velkora, and
  // the link target Velkora/a loses its top-level part too, so b reads as the contents of a.
  const auto hardlinked = craft_archive({{"Velkora/a", "a", ""}, {"./Velkora//b", "", "Velkora/a"}});
  const fs::path into = dir_ / "linked";
  fs::create_directories(into);
  ASSERT_THAT(extract_package(hardlinked, into), IsOk());
  EXPECT_EQ(testing::read_tree(into), (Tree{{"a", "a"}, {"b", "a"}}));

  const std::string text = "not an archive";
  EXPECT_FALSE(extract_package(std::vector<std::uint8_t>(text.begin(), text.end()), into).ok());
}

TEST_F(PackageInstallTest, ReplacesTheInstalledDirectoryAndKeepsOnlyThePreviousOne) {
  // An unusual mode shows that the new directory takes over the permissions of the one it
  // replaces.
  fs::permissions(app_, fs::perms(0750));
  const Status installed = install_package(package_, InstallPlan{app_});
  ASSERT_THAT(installed, IsOk());
  EXPECT_EQ(testing::read_tree(app_), kNew);
  EXPECT_EQ(fs::status(app_).permissions(), fs::perms(0750));
  EXPECT_EQ(names_in(parent_), (std::vector<std::string>{".Velkora-previous", "Velkora"}));
  EXPECT_EQ(testing::read_tree(previous_app_dir(app_)), kOld);

  // The next update keeps the one it replaces instead, and forgets a restore left unfinished.
  testing::write_text(restore_marker(app_), "1 2\n");
  // This text is in neither kOld nor kNew, so finding it in the kept directory proves that the
  // second update replaced the older backup.
  testing::write_text(app_ / "velkora-desktop", "patched program");
  ASSERT_THAT(install_package(package_, InstallPlan{app_}), IsOk());
  EXPECT_EQ(testing::read_tree(app_), kNew);
  EXPECT_EQ(testing::read_text(previous_app_dir(app_) / "velkora-desktop"), "patched program");
  EXPECT_EQ(names_in(parent_), (std::vector<std::string>{".Velkora-previous", "Velkora"}));
}

TEST_F(PackageInstallTest, PackageForAnotherDirectoryNameIsRefused) {
  // A program may lie in a shared folder such as bin, which must not be replaced as a whole; the
  // package's top-level name Velkora does not match it.
  const fs::path renamed = parent_ / "bin";
  fs::rename(app_, renamed);
  const Status installed = install_package(package_, InstallPlan{renamed});
  ASSERT_FALSE(installed.ok());
  EXPECT_EQ(installed.error(),
            "the update package holds the directory Velkora, which is not the installed "
            "application directory " +
                renamed.string());
  EXPECT_EQ(testing::read_tree(renamed), kOld);
  EXPECT_EQ(names_in(parent_), std::vector<std::string>{"bin"});
}

TEST_F(PackageInstallTest, FailedMoveIntoPlacePutsTheOldDirectoryBack) {
  int moves = 0;
  InstallPlan plan{app_};
  plan.move = [&](const fs::path& from, const fs::path& to) -> std::error_code {
    // Call 1 moves the old directory aside, call 2 would bring the new one in and fails, call 3
    // puts the old one back, so moves ends at 3.
    if (++moves == 2) return std::make_error_code(std::errc::io_error);
    return move_directory(from, to);
  };
  const Status installed = install_package(package_, plan);
  ASSERT_THAT(installed, IsErrorWith("Input/output error (os error 5)"));
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(testing::read_tree(app_), kOld);
  EXPECT_EQ(names_in(parent_), std::vector<std::string>{"Velkora"});
}

TEST_F(PackageInstallTest, OldDirectorySurvivesWhenItCannotBePutBack) {
  int moves = 0;
  InstallPlan plan{app_};
  plan.move = [&](const fs::path& from, const fs::path& to) -> std::error_code {
    // Here call 3, the way back, fails as well, so the old tree stays where call 1 put it.
    if (++moves >= 2) return std::make_error_code(std::errc::io_error);
    return move_directory(from, to);
  };
  const Status installed = install_package(package_, plan);
  ASSERT_FALSE(installed.ok());
  const std::string marker = "; the previous application is kept in ";
  const auto at = installed.error().find(marker);
  ASSERT_NE(at, std::string::npos) << installed.error();
  const fs::path kept = installed.error().substr(at + marker.size());
  EXPECT_EQ(testing::read_tree(kept), kOld);
  EXPECT_FALSE(fs::exists(app_));
}

// The system's calls, failing or stopping (throwing, as if the process ended there) at one of them.
struct Stop {};
class FaultyFiles final : public base::FileSystem {
 public:
  enum class Fault { none, fail_create, stop_remove };
  explicit FaultyFiles(Fault fault) : fault_(fault) {}
  int create_exclusive(const fs::path& path, mode_t mode, int& fd) override {
    // The interface reports a failure as an errno value; EROFS is 30 on Linux, which the expected
    // text shows as "os error 30".
    if (fault_ == Fault::fail_create) return EROFS;
    return real_.create_exclusive(path, mode, fd);
  }
  int open_existing(const fs::path& path, int& fd) override { return real_.open_existing(path, fd); }
  int write(int fd, std::span<const std::uint8_t> bytes) override { return real_.write(fd, bytes); }
  int truncate(int fd, off_t length) override { return real_.truncate(fd, length); }
  int sync(int fd) override { return real_.sync(fd); }
  int close(int fd) override { return real_.close(fd); }
  int rename(const fs::path& from, const fs::path& to) override { return real_.rename(from, to); }
  int sync_directory(const fs::path& directory) override { return real_.sync_directory(directory); }
  int remove(const fs::path& path) override {
    // Thrown before the real call, so the file is still there, as after a process that ended at
    // this point.
    if (fault_ == Fault::stop_remove) throw Stop{};
    return real_.remove(path);
  }

 private:
  Fault fault_;
  base::FileSystem& real_ = base::system_file_system();
};

// After an update whose program did not start: the new release in place, the old one kept beside it.
class RestoreTest : public PackageInstallTest {
 protected:
  void SetUp() override {
    PackageInstallTest::SetUp();
    ASSERT_THAT(install_package(package_, InstallPlan{app_}), IsOk());
  }
};

TEST_F(RestoreTest, PutsThePreviousVersionBackAndLeavesNothingBehind) {
  ASSERT_THAT(restore_previous(app_), IsOk());
  EXPECT_EQ(testing::read_tree(app_), kOld);
  // The release that was replaced is not kept as another backup, so a second restore has nothing
  // to put back.
  EXPECT_EQ(names_in(parent_), std::vector<std::string>{"Velkora"});
  // Nothing is left to put back, and a start finds nothing to finish.
  EXPECT_THAT(restore_previous(app_), IsErrorWith("no previous version is kept beside " + app_.string()));
  EXPECT_THAT(finish_restore(app_), IsOk());
  EXPECT_EQ(testing::read_tree(app_), kOld);
}

// A restore that fails leaves the installation as it was; one stopped at any step is finished by the next
// starts, whichever program they run.
TEST_F(RestoreTest, FailedOrStoppedRestoreEndsWithThePreviousVersionInPlace) {
  const auto failing = [](std::errc error) {
    return [error](const fs::path&, const fs::path&) { return std::make_error_code(error); };
  };
  // Throws before anything is exchanged, so both directories keep their places while the restore
  // is already recorded.
  const auto stopping = [](const fs::path&, const fs::path&) -> std::error_code { throw Stop{}; };
  // The defaults are the real operations, and a case replaces one of them. A non-empty error means
  // that the restore must fail and change nothing; an empty one means that the old release must be
  // in place after the starts that follow.
  struct Case {
    std::string name;
    FaultyFiles::Fault files = FaultyFiles::Fault::none;
    std::function<std::error_code(const fs::path&, const fs::path&)> exchange = exchange_directories;
    std::function<std::error_code(const fs::path&)> remove_all = RestoreIo{}.remove_all;
    std::string error{};  // empty: the restore holds, or is stopped
  };
  const std::vector<Case> cases = {
      {.name = "marker cannot be written",
       .files = FaultyFiles::Fault::fail_create,
       .error = "cannot record the restore in " + restore_marker(app_).string() +
                ": Read-only file system (os error 30)"},
      {.name = "file system without a swap",
       .exchange = failing(std::errc::invalid_argument),
       .error = "cannot put " + previous_app_dir(app_).string() + " in place of " + app_.string() +
                ": Invalid argument (os error 22)"},
      {.name = "stopped before the swap", .exchange = stopping},
      {.name = "replaced release cannot be removed",
       .remove_all = [](const fs::path&) { return std::make_error_code(std::errc::permission_denied); }},
      {.name = "stopped in the removal",
       .remove_all = [](const fs::path&) -> std::error_code { throw Stop{}; }},
      {.name = "stopped before the marker goes", .files = FaultyFiles::Fault::stop_remove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases end in different states, so each one begins with a fresh update: new release
    // installed, old one kept.
    fs::remove_all(parent_);
    testing::write_tree(app_, kOld);
    ASSERT_THAT(install_package(package_, InstallPlan{app_}), IsOk());
    FaultyFiles files(c.files);
    // A thrown Stop leaves this at its initial value, so the success check further down tells
    // something only for restores that return.
    Status restored;
    try {
      restored = restore_previous(app_, RestoreIo{&files, c.exchange, c.remove_all});
    } catch (const Stop&) {
    }
    if (!c.error.empty()) {
      EXPECT_THAT(restored, IsErrorWith(c.error));
      EXPECT_EQ(testing::read_tree(app_), kNew);
      EXPECT_EQ(names_in(parent_), (std::vector<std::string>{".Velkora-previous", "Velkora"}));
      EXPECT_EQ(testing::read_tree(previous_app_dir(app_)), kOld);
      // A marker left here would make the next start carry on with a restore that was reported as
      // failed.
      EXPECT_FALSE(fs::exists(restore_marker(app_)));
      continue;
    }
    EXPECT_THAT(restored, IsOk());
    // The first start may run from the release being swapped away, so the removal may wait for a second.
    ASSERT_THAT(finish_restore(app_), IsOk());
    ASSERT_THAT(finish_restore(app_), IsOk());
    EXPECT_EQ(testing::read_tree(app_), kOld);
    EXPECT_EQ(names_in(parent_), std::vector<std::string>{"Velkora"});
  }
}

// TMPDIR set for one scope.
class TmpDirFor {
 public:
  explicit TmpDirFor(const fs::path& dir) {
    if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TmpDirFor() {
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  TmpDirFor(const TmpDirFor&) = delete;
  TmpDirFor& operator=(const TmpDirFor&) = delete;

 private:
  std::optional<std::string> saved_;
};

// Makes `folder` one this process may not change: read-only, and for root also an unprivileged effective
// user. `with_admin_rights` gives the rights back for the administrator command.
class LockedFolder {
 public:
  explicit LockedFolder(fs::path folder) : folder_(std::move(folder)), root_(geteuid() == 0) {
    // For root the mode is changed before the rights are dropped, since the unprivileged user
    // could not change it afterwards.
    fs::permissions(folder_, fs::perms(0555));
    if (root_) drop();
  }
  ~LockedFolder() {
    if (root_) regain();
    fs::permissions(folder_, fs::perms(0755));
  }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

  // Runs the command with write access to the folder and locks it again before returning, so the
  // rest of the install still meets a folder it may not change. Root only needs its user back,
  // because mode bits do not hold it; another user lifts the mode for the time of the call.
  Result<int> with_admin_rights(const std::vector<std::string>& argv) {
    if (root_) {
      regain();
    } else {
      fs::permissions(folder_, fs::perms(0755));
    }
    auto status = os::run_program(argv);
    if (root_) {
      drop();
    } else {
      fs::permissions(folder_, fs::perms(0555));
    }
    return status;
  }

 private:
  static void drop() {
    // The group goes first, because after seteuid the process may no longer switch to it. Only the
    // effective ids change; the saved user id stays 0, which lets regain return. ASSERT_EQ works
    // only in functions that return void, as these two do.
    ASSERT_EQ(setegid(65534), 0);
    ASSERT_EQ(seteuid(65534), 0);
  }
  static void regain() {
    ASSERT_EQ(seteuid(0), 0);
    ASSERT_EQ(setegid(0), 0);
  }

  fs::path folder_;
  bool root_;
};

// The administrator command works from the paths it is given, also where TMPDIR and the folder above the
// installed one are symbolic links.
TEST_F(PackageInstallTest, DirectoryTheUserCannotChangeIsReplacedByTheAdministratorCommand) {
  fs::create_directories(dir_ / "real-tmp");
  // Open to everyone, because under root the install runs as the unprivileged user and still has
  // to write its package copy there.
  fs::permissions(dir_ / "real-tmp", fs::perms(01777));
  fs::create_symlink(dir_ / "real-tmp", dir_ / "tmp");
  fs::create_symlink(parent_, dir_ / "linked-apps");
  const TmpDirFor linked_tmp(dir_ / "tmp");
  // Both paths name the same directory, once directly and once through a link to its parent, so
  // app_ serves for the reset and the checks in both rounds.
  for (const fs::path& app : {app_, dir_ / "linked-apps" / "Velkora"}) {
    SCOPED_TRACE(app.string());
    fs::remove_all(app_);
    testing::write_tree(app_, kOld);
    std::vector<std::string> command;
    Status installed;
    {
      // The inner scope ends the lock before the checks and before the next round's reset, which
      // needs write access.
      LockedFolder locked(parent_);
      InstallPlan plan = signed_plan();
      plan.app_dir = app;
      plan.run_elevated = [&](const std::vector<std::string>& argv) {
        command = argv;
        return locked.with_admin_rights(argv);
      };
      installed = install_package(package_, plan);
    }
    ASSERT_THAT(installed, IsOk());
    // The layout is shell, -c, script, the name for $0, then $1 to $4: application path, package
    // copy, signature and public key.
    ASSERT_EQ(command.size(), 8u);
    EXPECT_EQ(command[0], "/bin/sh");
    EXPECT_EQ(command[1], "-c");
    // The paths travel as arguments, never inside the script's text.
    EXPECT_EQ(command[3], "sh");
    EXPECT_EQ(command[4], app.string());
    EXPECT_EQ(command[2].find(app.string()), std::string::npos);
    EXPECT_EQ(command[6], signature_);
    EXPECT_EQ(command[7], key_.pubkey());
    EXPECT_EQ(testing::read_tree(app_), kNew);
    // No .Velkora-previous is expected after the administrator command, unlike after an install
    // the user can do alone.
    EXPECT_EQ(names_in(parent_), std::vector<std::string>{"Velkora"});
    EXPECT_FALSE(fs::exists(command[5]));  // the user's copy of the package is gone
  }
}

// The package file stays the user's until the administrator command has copied it: a package changed before
// the copy, or signed by another key, is refused there and the installed directory stays as it was.
TEST_F(PackageInstallTest, AdministratorCommandInstallsOnlyWhatItVerifiedItself) {
  const testing::MinisignKey other(dir_ / "other");
  // This package has the right top-level name, so the name check cannot be what refuses it.
  testing::write_tree(dir_ / "evil" / "Velkora", {{"velkora-desktop", "evil program"}});
  const auto evil = testing::pack_directory(dir_ / "evil", "Velkora", dir_ / "evil.tar.gz");
  // meddle runs after the command is built and before it starts; it may overwrite the package file
  // named in argv[5] or change the plan's key.
  struct Case {
    std::string name;
    std::function<void(InstallPlan&, const std::vector<std::string>&)> meddle;
  };
  const std::vector<Case> cases = {
      {"package replaced before the copy",
       [&](InstallPlan&, const std::vector<std::string>& argv) {
         testing::write_text(argv[5], std::string(evil.begin(), evil.end()));
       }},
      {"key of another maker",
       [&](InstallPlan& plan, const std::vector<std::string>&) { plan.public_key = other.pubkey(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Status installed;
    {
      LockedFolder locked(parent_);
      InstallPlan plan = signed_plan();
      plan.run_elevated = [&](const std::vector<std::string>& argv) {
        std::vector<std::string> command = argv;
        InstallPlan changed = plan;
        c.meddle(changed, command);
        // The key reaches the command as its last argument, so a change to the plan's copy counts
        // only once it is written here.
        command[7] = changed.public_key;
        return locked.with_admin_rights(command);
      };
      installed = install_package(package_, plan);
    }
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error(), kMoveIntoPlaceFailed);
    EXPECT_EQ(testing::read_tree(app_), kOld);
    EXPECT_EQ(names_in(parent_), std::vector<std::string>{"Velkora"});
  }
}

TEST_F(PackageInstallTest, RefusedAdministratorPromptLeavesTheApplicationAsItWas) {
  // Two nonzero exit statuses and a command that could not be run at all must end in the same
  // error text.
  for (const auto& outcome : {Result<int>(126), Result<int>(127), Result<int>(make_error("No such file"))}) {
    Status installed;
    {
      LockedFolder locked(parent_);
      InstallPlan plan{app_};
      plan.run_elevated = [&](const std::vector<std::string>&) { return outcome; };
      installed = install_package(package_, plan);
    }
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error(), kMoveIntoPlaceFailed);
    EXPECT_EQ(testing::read_tree(app_), kOld);
    EXPECT_EQ(names_in(parent_), std::vector<std::string>{"Velkora"});
  }
}

TEST_F(PackageInstallTest, AdministratorCommandWithAFailingStepKeepsTheOldDirectory) {
  // The command as the installer builds it, with "mv" failing on its second call (moving the new one in).
  const fs::path tools = dir_ / "tools";
  // This mv counts its calls in a file beside itself, since each call is a new process; the second
  // exits with 1, the others run /bin/mv.
  testing::write_text(tools / "mv",
                      "#!/bin/sh\n"
                      "count=$(cat \"$0.count\" 2>/dev/null || echo 0); count=$((count + 1))\n"
                      "echo $count > \"$0.count\"\n"
                      "[ $count -eq 2 ] && exit 1\n"
                      "exec /bin/mv \"$@\"\n");
  fs::permissions(tools / "mv", fs::perms(0755));
  InstallPlan plan = signed_plan();
  // The direct move is refused without a locked folder, which sends the install on to the
  // administrator command.
  plan.move = [](const fs::path&, const fs::path&) {
    return std::make_error_code(std::errc::permission_denied);
  };
  plan.run_elevated = [&](const std::vector<std::string>& argv) {
    // env puts tools first in the search path, so the script's mv is the counting one, while other
    // programs still come from /usr/bin and /bin.
    std::vector<std::string> command{"env", "PATH=" + tools.string() + ":/usr/bin:/bin"};
    command.insert(command.end(), argv.begin(), argv.end());
    return os::run_program(command);
  };
  const Status installed = install_package(package_, plan);
  ASSERT_FALSE(installed.ok());
  EXPECT_EQ(installed.error(), kMoveIntoPlaceFailed);
  // Three calls: the old directory aside, the failed move in, and the old one back.
  EXPECT_EQ(testing::read_text(tools / "mv.count"), "3\n");
  EXPECT_EQ(testing::read_tree(app_), kOld);
  EXPECT_EQ(names_in(parent_), std::vector<std::string>{"Velkora"});
}

}  // namespace
}  // namespace velkora::updater
