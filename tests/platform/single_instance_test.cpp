/*
 * Checks how a second launch hands its working directory and arguments to the instance already
 * running: the socket path, the byte form of the message and the listener that receives it. The
 * message is the directory, two NULs, then the arguments joined by single NULs, and the sender's
 * closing of the connection marks its end. ListenerTest serves on a background thread that stores
 * messages under a mutex and signals a condition variable, so tests wait for a count of messages.
 * Its stop() may be called repeatedly, since TearDown calls it once more.
 */
#include "platform/single_instance.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "support/unix_socket.hpp"

namespace velkora::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;

// Each dash or dot becomes an underscore of its own, with no merging of neighbours: "a-.b" gives
// "a__b".
TEST(SingleInstanceSocketPath, ReplacesDashesAndDotsUnderTmp) {
  const struct {
    std::string identifier, path;
  } cases[] = {
      {"com.velkora.desktop", "/tmp/com_velkora_desktop_si.sock"},
      {"com.velkora.test-42", "/tmp/com_velkora_test_42_si.sock"},
      {"a-.b", "/tmp/a__b_si.sock"},
      {"plain", "/tmp/plain_si.sock"},
  };
  for (const auto& c : cases) EXPECT_EQ(single_instance_socket_path(c.identifier), c.path) << c.identifier;
}

TEST(SecondLaunchMessage, ParsesAsTheRunningInstanceReadsIt) {
  const struct {
    const char* name;
    // The literals with the s suffix keep their embedded NULs; a plain literal converted to a
    // string would end at the first one.
    std::string bytes;
    // Empty means the bytes were refused as invalid UTF-8. A missing NUL pair is no refusal: it
    // gives an empty directory and one empty argument. Only the first pair separates, so in
    // "cwd\0\0\0a\0\0b" the rest "\0a\0\0b" splits into "", "a", "" and "b".
    std::optional<SecondLaunch> parsed;
  } cases[] = {
      {"ordinary", "/home/ana\0\0/usr/bin/velkora\0velkora://example.com/x"s,
       SecondLaunch{"/home/ana", {"/usr/bin/velkora", "velkora://example.com/x"}}},
      {"empty working directory", "\0\0/usr/bin/velkora"s, SecondLaunch{"", {"/usr/bin/velkora"}}},
      {"no NUL pair", "bytes without a separator", SecondLaunch{"", {""}}},
      {"one NUL only", "cwd\0prog"s, SecondLaunch{"", {""}}},
      {"nothing at all", "", SecondLaunch{"", {""}}},
      {"split once, at the first pair", "cwd\0\0\0a\0\0b"s, SecondLaunch{"cwd", {"", "a", "", "b"}}},
      {"empty argument at the end", "cwd\0\0prog\0"s, SecondLaunch{"cwd", {"prog", ""}}},
      {"non-ASCII text", "/home/j\xc3\xbcrgen\0\0prog\0\xe2\x82\xac"s,
       SecondLaunch{"/home/j\xc3\xbcrgen", {"prog", "\xe2\x82\xac"}}},
      {"invalid byte in the directory", "/home/\xff\0\0prog"s, std::nullopt},
      {"truncated sequence in an argument", "/home\0\0prog\0\xc3"s, std::nullopt},
      {"encoded surrogate", "/home\0\0\xed\xa0\x80"s, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_second_launch(c.bytes), c.parsed) << c.name;
}

TEST(SecondLaunchMessage, EncodesDirectoryPairAndNulJoinedArguments) {
  // The empty last argument shows only as the trailing NUL, so dropping that byte would lose an
  // argument.
  EXPECT_EQ(encode_second_launch({"/w", {"/bin/velkora", "a", ""}}), "/w\0\0/bin/velkora\0a\0"s);
  EXPECT_EQ(encode_second_launch({"", {"/bin/velkora"}}), "\0\0/bin/velkora"s);
  const SecondLaunch launch{"/home/ana", {"/usr/bin/velkora", "velkora://x", "--flag"}};
  EXPECT_EQ(parse_second_launch(encode_second_launch(launch)), launch);
}

TEST(ThisLaunch, SendsAnEmptyDirectoryWhenItIsNotUtf8) {
  const fs::path before = fs::current_path();
  const testing::TempDir dir;
  // A file name on Linux is a row of bytes, so this directory can exist although its name is not
  // UTF-8.
  const fs::path odd = dir / "\xff";
  fs::create_directories(odd);
  fs::current_path(odd);
  const SecondLaunch launch = this_launch();
  // Restored before the checks, so a failing ASSERT cannot leave later tests in the odd directory.
  fs::current_path(before);
  EXPECT_EQ(launch.cwd, "");
  ASSERT_FALSE(launch.args.empty());
  // The first argument is the running program, so this holds only in a test binary of that name.
  EXPECT_EQ(fs::path(launch.args[0]).filename(), "platform_tests");

  EXPECT_EQ(this_launch().cwd, before.string());
}

// A listener at a path of its own, serving on a thread; the messages it hands on are collected.
class ListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes that run side by side from sharing a
    // socket.
    path_ = single_instance_socket_path("com.velkora.test-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove(path_);
  }
  void TearDown() override {
    stop();
    fs::remove(path_);
  }

  void start() {
    // If the bind fails, the ASSERT leaves only this helper and listener_ stays null, which stop()
    // takes as nothing to end.
    auto bound = InstanceListener::bind(path_);
    ASSERT_THAT(bound, IsOk());
    listener_ = bound.value();
    // serve() blocks until stop() is called, so it needs a thread of its own.
    served_ = std::async(std::launch::async, [this] {
      listener_->serve([this](SecondLaunch launch) {
        std::lock_guard lock(mutex_);
        received_.push_back(std::move(launch));
        arrived_.notify_all();
      });
    });
  }
  void stop() {
    // Lets a test stop the listener itself and TearDown do so again without harm.
    if (!listener_) return;
    listener_->stop();
    // The wait is bounded so that a hanging serve() is reported. Once the future is ready no
    // handler runs any more, and a test may read received_ without the lock.
    EXPECT_EQ(served_.wait_for(10s), std::future_status::ready) << "serve did not return after stop";
    listener_.reset();
  }
  // Returns a copy of what has arrived after at most 10 seconds. That can be fewer messages than
  // asked for, so callers check the size.
  std::vector<SecondLaunch> wait_for_messages(std::size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, 10s, [&] { return received_.size() >= count; });
    return received_;
  }

  std::string path_;
  std::shared_ptr<InstanceListener> listener_;
  std::future<void> served_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<SecondLaunch> received_;
};

TEST_F(ListenerTest, NothingAtThePathMeansFirstInstance) {
  EXPECT_EQ(hand_over(path_, "cwd\0\0prog"s), HandOver::NoInstance);
}

TEST_F(ListenerTest, MessagesArriveOneAfterAnotherAndBadOnesAreSkipped) {
  start();
  EXPECT_EQ(hand_over(path_, encode_second_launch({"/w", {"/bin/velkora", "velkora://a"}})),
            HandOver::Delivered);
  // Delivered speaks only for the sending side: the listener drops these bytes later because they
  // are not UTF-8.
  EXPECT_EQ(hand_over(path_, "\xff\xfe not UTF-8"s), HandOver::Delivered);
  EXPECT_EQ(hand_over(path_, "no separator"), HandOver::Delivered);
  // Three messages were sent and two are expected. The last one sent is a valid one, so its
  // arrival in second place proves that the bad one before it was skipped.
  const auto received = wait_for_messages(2);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], (SecondLaunch{"/w", {"/bin/velkora", "velkora://a"}}));
  EXPECT_EQ(received[1], (SecondLaunch{"", {""}}));

  stop();
  EXPECT_FALSE(fs::exists(fs::symlink_status(path_))) << "the socket is removed at exit";
}

TEST_F(ListenerTest, StaleSocketIsReplaced) {
  ASSERT_TRUE(testing::leave_stale_socket(path_)) << std::strerror(errno);
  // The socket file exists but nobody listens behind it, which counts as no instance rather than
  // as a failure.
  EXPECT_EQ(hand_over(path_, "cwd\0\0prog"s), HandOver::NoInstance);

  start();
  struct stat fresh {};
  // lstat looks at the path itself, so a symbolic link put there would not pass for a socket.
  ASSERT_EQ(lstat(path_.c_str(), &fresh), 0);
  EXPECT_TRUE(S_ISSOCK(fresh.st_mode));
  EXPECT_EQ(hand_over(path_, "cwd\0\0prog"s), HandOver::Delivered);
  EXPECT_EQ(wait_for_messages(1).size(), 1u);
}

TEST_F(ListenerTest, AFileThatIsNotOurSocketIsLeftAlone) {
  std::ofstream(path_) << "someone else's";
  EXPECT_EQ(hand_over(path_, "cwd\0\0prog"s), HandOver::Failed) << "a regular file";
  // Giving a file to another user needs root, so this half runs only then.
  if (geteuid() == 0) {
    ASSERT_TRUE(testing::leave_stale_socket(path_ + ".foreign")) << std::strerror(errno);
    ASSERT_EQ(chown((path_ + ".foreign").c_str(), 65534, 65534), 0);
    EXPECT_EQ(hand_over(path_ + ".foreign", "cwd\0\0prog"s), HandOver::Failed) << "another user's socket";
    EXPECT_TRUE(fs::exists(fs::symlink_status(path_ + ".foreign")));
    fs::remove(path_ + ".foreign");
  }
  EXPECT_TRUE(fs::exists(path_));
}

TEST_F(ListenerTest, ConnectionsFromAnotherUserAreIgnored) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  start();
  // Opens the socket file to everyone, so that what is tested is the listener's own refusal and
  // not the file mode's.
  ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first, because after setuid the process may no longer change it. _exit ends
    // the child without running the test program's exit handlers a second time.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const int fd = testing::connect_unix_socket(path_);
    if (fd < 0) _exit(3);
    // The listener may drop the connection before the bytes are written.
    const std::string message = "/elsewhere\0\0intruder"s;
    (void)send(fd, message.data(), message.size(), MSG_NOSIGNAL);
    close(fd);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user could not connect";

  // Connections are served in order, so once ours has arrived the other one has been dealt with.
  ASSERT_EQ(hand_over(path_, "/own\0\0prog"s), HandOver::Delivered);
  const auto received = wait_for_messages(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].cwd, "/own");
}

TEST_F(ListenerTest, StopEndsAStreamThatNeverClosesWithoutHandingItOn) {
  start();
  const int fd = testing::connect_unix_socket(path_);
  ASSERT_GE(fd, 0);
  // These seven bytes already hold a directory, the NUL pair and an argument. Only the missing end
  // of the stream keeps them from being a complete message.
  ASSERT_EQ(write(fd, "half\0\0a", 7), 7);
  std::this_thread::sleep_for(50ms);  // lets the listener take the connection
  stop();
  close(fd);
  EXPECT_TRUE(received_.empty());
}

TEST_F(ListenerTest, StopLeavesASocketThatAnotherInstanceBoundSince) {
  start();
  // Frees the path for a second bind, after which it names a different socket from the one
  // listener_ created.
  fs::remove(path_);
  auto other = InstanceListener::bind(path_);
  ASSERT_THAT(other, IsOk());
  stop();
  EXPECT_TRUE(fs::exists(fs::symlink_status(path_)));
  // The second listener does own the socket at the path, so its stop removes it.
  other.value()->stop();
  EXPECT_FALSE(fs::exists(fs::symlink_status(path_)));
}

}  // namespace
}  // namespace velkora::platform
