/*
 * Launches built programs as child processes on a private X display and judges them from outside,
 * by window state, standard error, exit status and the folders they leave behind. The fixture
 * prepares the display, the private temporary folder and the test's own directory, in that order,
 * before a test starts its program. Window checks are polling loops, because the child runs at its
 * own pace.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/private_display.hpp"
#include "support/private_tmp.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"
#include "support/x11_probe.hpp"

namespace velkora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A missing display or private temporary folder skips the test instead of failing it, as neither
// says anything about the program.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Another copy of the program (a developer's, a parallel test) would turn each launch into a hand-over.
    if (const auto why = display_.start()) GTEST_SKIP() << "no private X display: " << *why;
    if (const auto why = enter_private_tmp()) GTEST_SKIP() << *why;
    // Held in an optional so that the directory is made after enter_private_tmp() and not when the
    // fixture is constructed.
    dir_.emplace();
    root_ = dir_->path();
    fs::create_directories(root_ / "home");
  }

  // The data folder is a parameter so that a test can pass a path that cannot be used. The other
  // folders lie under the test's root, away from those of the user.
  std::map<std::string, std::string> environment(const fs::path& data_home) const {
    return {{"HOME", (root_ / "home").string()},
            {"XDG_DATA_HOME", data_home.string()},
            {"XDG_CACHE_HOME", (root_ / "cache").string()},
            {"VELKORA_DEBUG", "1"},
            {"VELKORA_AUTOMATION", ""}};
  }

  PrivateDisplay display_;  // windows of tests running beside this one cannot take its focus
  std::optional<TempDir> dir_;
  fs::path root_;
};

// The window exists hidden from creation and is shown and focused only once its start page has loaded.
TEST_F(StartupTest, WindowIsShownAndFocusedOnlyAfterTheStartPageLoads) {
  X11Probe probe;
  ASSERT_TRUE(probe.connected());
  ChildProcess app({VELKORA_DESKTOP_BINARY}, environment(root_ / "data"));

  bool seen_hidden = false;
  std::optional<WindowInfo> shown;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  // Also stops when the program exits, so an early crash is reported at once and not after the
  // full minute.
  while (std::chrono::steady_clock::now() < deadline && app.running()) {
    if (auto info = probe.find("Velkora", app.pid())) {
      if (info->map_state == MapState::Viewable) {
        // The load notice is written before the window is asked to show, so it is already in the pipe.
        EXPECT_NE(app.stderr_text().find("page load finished: app://localhost/index.html"), std::string::npos)
            << app.stderr_text();
        shown = info;
        break;
      }
      // The window was sampled first and the output read second, so a notice still absent now
      // means the hidden state was seen before the load was reported.
      if (app.stderr_text().find("page load finished") == std::string::npos) seen_hidden = true;
    }
    // A short pause, since the window may stay hidden only briefly and a slower poll could miss
    // it.
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(shown.has_value()) << "window never became visible; stderr:\n" << app.stderr_text();
  EXPECT_TRUE(seen_hidden) << "the window should exist, hidden, before its page has loaded";
  EXPECT_EQ(shown->width, 1280);
  EXPECT_EQ(shown->height, 860);

  // A window can become viewable before it receives the focus, so it is looked up again until the
  // focus arrives.
  const auto focus_deadline = std::chrono::steady_clock::now() + 30s;
  while (!shown->focused && std::chrono::steady_clock::now() < focus_deadline) {
    std::this_thread::sleep_for(20ms);
    shown = probe.find("Velkora", app.pid());
    ASSERT_TRUE(shown.has_value());
  }
  EXPECT_TRUE(shown->focused);
  EXPECT_TRUE(fs::is_directory(root_ / "data" / "com.velkora.desktop"));
}

TEST_F(StartupTest, ContextFailureExits101WithOneLineAndNoWindow) {
  X11Probe probe;
  ChildProcess app({VELKORA_CONTEXT_FAULT_BINARY}, environment(root_ / "data"));
  const auto status = app.wait_for(60s);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 101);
  const std::string err = app.stderr_text();
  // Compares the whole output, so one more line of any kind fails the test.
  EXPECT_EQ(err,
            "the generated application context panicked during creation: compiled-in value does not parse\n");
  // The data folder is created during set-up; its absence shows that the program ended before
  // that.
  EXPECT_FALSE(fs::exists(root_ / "data" / "com.velkora.desktop"));
}

TEST_F(StartupTest, SetupFailureEndsStartupWithoutAVisibleWindow) {
  X11Probe probe;
  ASSERT_TRUE(probe.connected());
  // A regular file stands where the data folder should be, so no directory can be created beneath
  // it. Unlike permission bits, this also holds when the tests run as root.
  std::ofstream(root_ / "occupied") << "not a directory";
  ChildProcess app({VELKORA_DESKTOP_BINARY}, environment(root_ / "occupied"));
  // Watched for the whole run, because a window shown for a moment would leave no trace after the
  // exit.
  bool ever_visible = false;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (app.running() && std::chrono::steady_clock::now() < deadline) {
    if (auto info = probe.find("Velkora", app.pid()); info && info->map_state == MapState::Viewable)
      ever_visible = true;
    std::this_thread::sleep_for(5ms);
  }
  // If the loop ended because the program exited, this collects its status; if it ended at the
  // deadline, the result is empty and the next check fails.
  const auto status = app.wait_for(1s);
  ASSERT_TRUE(status.has_value()) << "the program kept running after a failed set-up";
  EXPECT_NE(*status, 0);
  EXPECT_FALSE(ever_visible);
  EXPECT_NE(app.stderr_text().find("Failed to setup app: Failed to create app data directory: "),
            std::string::npos)
      << app.stderr_text();
}

}  // namespace
}  // namespace velkora::testing
