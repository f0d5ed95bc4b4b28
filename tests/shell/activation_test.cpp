/*
 * Starts the real desktop program on a private X display and checks what a second launch, a link
 * or a leftover socket does to it. Tests observe it from outside, through its window state, its
 * exit status, the notices on its standard error and the files it leaves. The fixture first sets
 * up the display and a private /tmp, then the folders and X connections that depend on them; a
 * machine that cannot provide the first two skips the tests. Launches within one test share their
 * home, data and configuration folders, so a later launch sees what an earlier one wrote.
 */
#include "shell/activation.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "support/private_display.hpp"
#include "support/private_tmp.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"
#include "support/unix_socket.hpp"
#include "support/x11_control.hpp"
#include "support/x11_probe.hpp"

namespace velkora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The path that the identifier com.velkora.desktop gives once its dots are replaced by
// underscores.
constexpr const char* kSocketPath = "/tmp/com_velkora_desktop_si.sock";
constexpr const char* kTitle = "Velkora";

TEST(ContainsAppUrl, LooksOnlyAtTheParsedScheme) {
  const struct {
    const char* name;
    std::vector<std::string> urls;
    bool expected;
  } cases[] = {
      {"none", {}, false},
      {"one link", {"velkora://example.com/auth/complete"}, true},
      {"several links", {"velkora://a", "velkora://b"}, true},
      {"among web links", {"https://example.com", "velkora:x"}, true},
      {"only web links", {"https://example.com", "http://velkora/", "mailto:velkora@example.com"}, false},
      {"upper-case scheme", {"VELKORA://example.com"}, true},
      {"a longer scheme", {"velkoras://example.com", "velkora-dev://x"}, false},
      {"not a URL", {"velkora", "", "://velkora"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::contains_app_url(c.urls), c.expected) << c.name;
}

// The real program started twice. Each test runs in its own /tmp, so the program's fixed socket path meets
// neither a developer's copy nor another test's, and on its own display.
class ActivationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto problem = display_.start()) GTEST_SKIP() << "no private X display: " << *problem;
    if (auto problem = enter_private_tmp()) GTEST_SKIP() << "no private /tmp for the program: " << *problem;
    // Created only now, after /tmp has been exchanged; a plain TempDir member would be constructed
    // before SetUp runs.
    dir_.emplace();
    root_ = dir_->path();
    fs::create_directories(root_ / "home");
    // These connect to the display, so they can be made only once it has started.
    probe_ = std::make_unique<X11Probe>();
    x11_ = std::make_unique<X11Control>();
    ASSERT_TRUE(probe_->connected() && x11_->connected()) << "the private display is not reachable";
  }

  // Points the program's folders below root_, so it neither reads nor changes the files of the
  // user running the tests.
  std::map<std::string, std::string> environment() const {
    return {{"HOME", (root_ / "home").string()},
            {"XDG_DATA_HOME", (root_ / "data").string()},
            {"XDG_CONFIG_HOME", (root_ / "config").string()},
            {"XDG_CACHE_HOME", (root_ / "cache").string()},
            {"VELKORA_DEBUG", "1"},
            {"VELKORA_AUTOMATION", ""}};
  }

  std::unique_ptr<ChildProcess> launch(std::vector<std::string> args = {},
                                       const std::string& program = VELKORA_DESKTOP_BINARY,
                                       const std::map<std::string, std::string>& more_env = {}) {
    // The program's own path must come first, as its argument zero.
    args.insert(args.begin(), program);
    auto env = environment();
    // Entries in more_env replace those of the same name from environment().
    for (const auto& [name, value] : more_env) env[name] = value;
    return std::make_unique<ChildProcess>(args, env);
  }

  // Starts the program, waits for its window and closes it; the pool's tasks have finished by its normal
  // exit.
  void run_once(const std::string& program, const std::map<std::string, std::string>& more_env = {}) {
    auto app = launch({}, program, more_env);
    const auto shown = wait_for_window(*app, shown_and_focused);
    ASSERT_TRUE(shown.has_value()) << app->stderr_text();
    // Closing the window instead of killing the process gives the normal exit after which callers
    // look for the written files.
    x11_->request_close(shown->id);
    const auto status = app->wait_for(60s);
    ASSERT_TRUE(status.has_value()) << "closing the window did not end the program";
    EXPECT_EQ(*status, 0) << app->stderr_text();
  }

  // Polls every 10 ms until a window satisfies the condition. It gives up at the timeout, or as
  // soon as the process has ended, so a crash does not cost the full minute.
  std::optional<WindowInfo> wait_for_window(ChildProcess& app,
                                            const std::function<bool(const WindowInfo&)>& wanted,
                                            std::chrono::milliseconds timeout = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && app.running()) {
      // Matching the process id as well as the title keeps another instance's window from being
      // taken for this one's.
      if (auto info = probe_->find(kTitle, app.pid()); info && wanted(*info)) return info;
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }

  // Viewable means that the window and all its ancestors are mapped, which in X says nothing about
  // focus, so that is asked separately.
  static bool shown_and_focused(const WindowInfo& info) {
    return info.map_state == MapState::Viewable && info.focused;
  }
  static bool unmapped(const WindowInfo& info) { return info.map_state == MapState::Unmapped; }

  // A first instance whose page has loaded, then minimised.
  std::unique_ptr<ChildProcess> start_minimised_first_instance() {
    auto first = launch();
    const auto shown = wait_for_window(*first, shown_and_focused);
    // EXPECT instead of ASSERT, because ASSERT works only in functions that return nothing.
    // Callers therefore check HasFailure() before they go on.
    EXPECT_TRUE(shown.has_value()) << "the first instance never showed its window:\n" << first->stderr_text();
    if (!shown) return first;
    x11_->unmap(shown->id);
    // Waits until the window is really gone; otherwise a later wait for a shown window could be
    // met by its old state.
    EXPECT_TRUE(wait_for_window(*first, unmapped, 30s).has_value()) << "the window did not leave the screen";
    return first;
  }

  void expect_second_launch_hands_over(std::vector<std::string> args) {
    auto second = launch(std::move(args));
    // The second launch has to end by itself. A zero status alone would not prove a hand-over, so
    // its notice is looked for too.
    const auto status = second->wait_for(60s);
    ASSERT_TRUE(status.has_value()) << "the second launch kept running:\n" << second->stderr_text();
    EXPECT_EQ(*status, 0) << second->stderr_text();
    EXPECT_NE(second->stderr_text().find("single instance: handed over to the running instance"),
              std::string::npos)
        << second->stderr_text();
    EXPECT_EQ(second->stderr_text().find("page load"), std::string::npos)
        << "the second launch loaded a page";
  }

  PrivateDisplay display_;  // focus is per display: other tests' windows cannot take it
  std::optional<TempDir> dir_;
  fs::path root_;
  std::unique_ptr<X11Probe> probe_;
  std::unique_ptr<X11Control> x11_;
};

TEST_F(ActivationTest, SecondLaunchExitsZeroAndBringsTheMinimisedWindowBack) {
  auto first = start_minimised_first_instance();
  ASSERT_FALSE(HasFailure());
  expect_second_launch_hands_over({});
  // Nothing in the test maps the window again, so its return must come from the hand-over.
  EXPECT_TRUE(wait_for_window(*first, shown_and_focused, 30s).has_value()) << first->stderr_text();
  EXPECT_TRUE(first->running());
}

TEST_F(ActivationTest, LinksGivenToASecondLaunchReachTheRunningInstance) {
  auto first = start_minimised_first_instance();
  ASSERT_FALSE(HasFailure());
  // Three URLs are passed and two of them have the application's scheme, hence the count of 2
  // awaited below.
  expect_second_launch_hands_over(
      {"https://example.com/", "velkora://example.com/a", "velkora://example.com/b"});
  EXPECT_TRUE(wait_for_window(*first, shown_and_focused, 30s).has_value()) << first->stderr_text();

  // The window can be back before the notice has been written or read, so the text is polled as
  // well.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (first->stderr_text().find("deep link: 2 opened URL(s)") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_NE(first->stderr_text().find("deep link: 2 opened URL(s)"), std::string::npos)
      << first->stderr_text();
}

TEST_F(ActivationTest, BytesWithoutASeparatorStillBringTheWindowBack) {
  auto first = start_minimised_first_instance();
  ASSERT_FALSE(HasFailure());
  const int fd = connect_unix_socket(kSocketPath);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const std::string bytes = "no separator at all";
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  // Closing ends the message. Without a NUL pair it reads as an empty directory and one empty
  // argument, which still counts as a launch.
  close(fd);
  EXPECT_TRUE(wait_for_window(*first, shown_and_focused, 30s).has_value()) << first->stderr_text();
}

// After a crash the socket file stays behind; the next launch is a first instance that replaces it, and a
// normal exit removes it. The launch also registers the program as the handler of its links.
TEST_F(ActivationTest, StaleSocketIsReplacedAndRemovedAtNormalExit) {
  ASSERT_TRUE(leave_stale_socket(kSocketPath)) << std::strerror(errno);
  // Confirms the starting point: a socket file is there, yet connecting to it fails.
  ASSERT_LT(connect_unix_socket(kSocketPath), 0) << "the stale socket should refuse";

  auto app = launch();
  const auto shown = wait_for_window(*app, shown_and_focused);
  ASSERT_TRUE(shown.has_value()) << "a stale socket kept the program from starting:\n" << app->stderr_text();
  const int fd = connect_unix_socket(kSocketPath);
  EXPECT_GE(fd, 0) << "the new instance does not listen at the path";
  if (fd >= 0) close(fd);

  x11_->request_close(shown->id);
  const auto status = app->wait_for(60s);
  ASSERT_TRUE(status.has_value()) << "closing the window did not end the program";
  EXPECT_EQ(*status, 0) << app->stderr_text();
  // Looks at the path without following links, so even a dangling link left there would be
  // noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(kSocketPath))) << "the socket outlived a normal exit";

  // The pool's tasks, xdg-mime among them, have finished by the normal exit; GIO answers as the desktop
  // would.
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  setenv("HOME", (root_ / "home").c_str(), 1);
  // Returns a reference that the caller owns, or null when no handler is known.
  GAppInfo* handler = g_app_info_get_default_for_uri_scheme("velkora");
  ASSERT_NE(handler, nullptr) << "no handler registered for velkora links";
  EXPECT_STREQ(g_app_info_get_id(handler), "com.velkora.desktop.url-handler.desktop");
  // The binary's path is a string literal that the compiler joins with " %u", the desktop entry
  // field for a single URL.
  EXPECT_STREQ(g_app_info_get_commandline(handler), VELKORA_DESKTOP_BINARY " %u");
  g_object_unref(handler);
}

TEST_F(ActivationTest, LinkAtFirstLaunchShowsTheWindowBeforeItsPageLoads) {
  auto app = launch({"velkora://example.com/auth/complete"});
  const auto shown =
      wait_for_window(*app, [](const WindowInfo& info) { return info.map_state == MapState::Viewable; });
  ASSERT_TRUE(shown.has_value()) << app->stderr_text();
  // The page-load notice is written before the load shows the window, so its absence means the link did.
  EXPECT_EQ(app->stderr_text().find("page load finished"), std::string::npos) << app->stderr_text();
  EXPECT_NE(app->stderr_text().find("deep link: started with 1 URL(s)"), std::string::npos)
      << app->stderr_text();
}

// Links are declared by an installation's desktop entry: an installed copy writes no entry of its own, and a
// build tree's earlier entry goes once an installation is there, so one program handles the scheme.
TEST_F(ActivationTest, InstalledProgramLeavesTheLinksToItsInstallationsEntry) {
  const fs::path handler = root_ / "data" / "applications" / "com.velkora.desktop.url-handler.desktop";
  const fs::path copy = root_ / "installed" / "velkora" / "velkora-desktop";
  fs::create_directories(copy.parent_path());
  // The copy has the same bytes as the build tree's program, so only its location can tell the two
  // apart.
  fs::copy_file(VELKORA_DESKTOP_BINARY, copy);
  run_once(copy.string());
  EXPECT_FALSE(fs::exists(handler)) << "the installed copy registered itself";

  // Also prepares the last step, which needs an existing entry that can disappear.
  run_once(VELKORA_DESKTOP_BINARY);
  ASSERT_TRUE(fs::exists(handler)) << "the build tree's program did not register itself";

  const fs::path system = root_ / "system";
  // XDG_DATA_DIRS replaces the default list, so the usual folders are named again after the test's
  // own.
  const std::string data_dirs = system.string() + ":/usr/local/share:/usr/share";
  fs::create_directories(system / "applications");
  // Plays the installation's desktop entry: it declares the scheme and its Exec line names the
  // copy made above.
  std::ofstream(system / "applications" / "com.velkora.desktop.desktop")
      << "[Desktop Entry]\nType=Application\nName=Velkora\nExec=" << copy.string()
      << " %u\nMimeType=x-scheme-handler/velkora;\n";
  run_once(VELKORA_DESKTOP_BINARY, {{"XDG_DATA_DIRS", data_dirs}});
  EXPECT_FALSE(fs::exists(handler)) << "the build tree's entry stayed beside the installation's";
}

}  // namespace
}  // namespace velkora::testing
