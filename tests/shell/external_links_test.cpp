/*
 * Runs open_desktop_url against GLib's own program lookup, with a logging shell script registered
 * as the handler, so the tests can check what a browser would have received. desktop() builds this
 * environment on its first use, and SetUp uses it before a test opens a URL. The URL is opened on
 * a worker thread while the test thread turns the default main context. The script runs in a
 * process of its own and may write after the call has returned, so the tests poll the files it
 * writes instead of reading them once.
 */
#include "shell/external_links.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "support/result_matchers.hpp"

namespace velkora::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A desktop of its own for this test program, set up before anything asks GLib for its folders: one
// recording opener is the default program for http, https and mailto; nothing handles sms. An address with
// "stall" in it makes the opener record and then never exit, as a browser run in the foreground does.
const fs::path& desktop() {
  // The static runs the lambda on the first call alone; later calls return the same path. The
  // process id keeps two test programs running at once apart.
  static const fs::path root = [] {
    const fs::path dir = fs::temp_directory_path() / ("velkora-external-links-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "applications");
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "system");
    const fs::path opener = dir / "opener";
    // A launch appends two lines: the argument count, then the first argument. A count of 1 shows
    // that the URL arrived whole and was not split into words. In the stall case exec replaces the
    // shell with sleep, so the process id written just before is that of the process that stays
    // alive. The stream is a temporary, so the script is written and closed before anything can
    // run it.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> '" << (dir / "opened").string()
                          << "'\ncase \"$1\" in *stall*) echo $$ > '" << (dir / "stalled").string()
                          << "'; exec sleep 600;; esac\n";
    fs::permissions(opener, fs::perms::owner_all);
    std::ofstream(dir / "data" / "applications" / "velkora-test-opener.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test opener\nExec=" << opener.string() << " %u\n"
        << "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;\n";
    std::ofstream(dir / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=velkora-test-opener.desktop\n"
        << "x-scheme-handler/https=velkora-test-opener.desktop\n"
        << "x-scheme-handler/mailto=velkora-test-opener.desktop\n";
    // The two DIRS variables name an empty folder, so programs installed on the machine cannot
    // answer for a scheme, which the sms test depends on.
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir / "system").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (dir / "system").c_str(), 1);
    return dir;
  }();
  return root;
}

// A file that cannot be opened reads as an empty string, so callers can poll before the opener has
// created it.
std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Opens on a worker, as the bridge's tasks do, while this thread turns the event loop.
Status open_from_worker(const std::string& url) {
  // The async policy is needed: a deferred task would never report ready, and the loop below would
  // not end. FALSE keeps an iteration from blocking when no event is pending, so the finished
  // future is noticed.
  std::future<Status> opened = std::async(std::launch::async, [url] { return open_desktop_url(url); });
  while (opened.wait_for(0ms) != std::future_status::ready) g_main_context_iteration(nullptr, FALSE);
  return opened.get();
}

// The condition is tested before the deadline, so one that already holds returns true without
// sleeping.
bool wait_for(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

class ExternalLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove(desktop() / "opened"); }
  // Counts newlines, so a half-written last line does not pass for a whole one. The full text is
  // returned, which lets a comparison also catch lines beyond the expected ones. On a timeout the
  // failure is recorded and the text so far is returned.
  std::string opened_once(std::size_t lines) {
    EXPECT_TRUE(wait_for([&] {
      const std::string text = read_file(desktop() / "opened");
      return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines;
    }));
    return read_file(desktop() / "opened");
  }
};

TEST_F(ExternalLinksTest, OpensWithTheDefaultProgramAndTheTextAsReceived) {
  // One at a time, so the openers record in this order.
  std::string expected;
  // The upper-case URL must be accepted and still arrive with its letters unchanged. The last one
  // holds shell syntax, $(id), a semicolon and backticks, which must reach the opener as plain
  // text.
  for (const char* url : {"https://velkora.test/docs?x=1#top", "HTTPS://Velkora.test/Docs", "http://a.test",
                          "mailto:team@velkora.test", "https://a.test/?q=$(id);rm%20-rf%20~&b=`x`|y"}) {
    const Status status = open_from_worker(url);
    EXPECT_THAT(status, IsOk()) << url << ": " << (status ? "" : status.error());
    // The log is appended to within a test, so the expected text grows too: after two URLs it is
    // four lines, a 1 and the URL for both.
    expected += std::string("1\n") + url + "\n";
    EXPECT_EQ(opened_once(std::count(expected.begin(), expected.end(), '\n')), expected);
  }
}

TEST_F(ExternalLinksTest, RefusesRelativeAndOtherSchemesWithoutStartingAnything) {
  struct Case {
    const char* url;
    const char* error;
  };
  // Text without a scheme gets the first message; a URL with a scheme that is not on the list gets
  // the second.
  for (const Case& c : {Case{"/library", "Invalid external URL"}, Case{"", "Invalid external URL"},
                        Case{"file:///etc/passwd", "External URL scheme is not allowed"},
                        Case{"velkora://velkora.test/doc", "External URL scheme is not allowed"},
                        Case{"javascript:alert(1)", "External URL scheme is not allowed"},
                        Case{"tel:+15550100", "External URL scheme is not allowed"}}) {
    const Status status = open_from_worker(c.url);
    ASSERT_FALSE(status.ok()) << c.url;
    EXPECT_EQ(status.error(), c.error) << c.url;
  }
  EXPECT_FALSE(fs::exists(desktop() / "opened"));
}

TEST_F(ExternalLinksTest, ASchemeWithoutADefaultProgramIsReportedAsNotOpened) {
  // The scheme itself is accepted here, so the error comes from the attempt to open and differs
  // from the refusals above.
  const Status status = open_from_worker("sms:+15550100");
  ASSERT_FALSE(status.ok());
  EXPECT_TRUE(status.error().starts_with("Failed to open browser: ")) << status.error();
}

TEST_F(ExternalLinksTest, AnOpenerThatNeverExitsDoesNotHoldTheCaller) {
  // SetUp clears only the log, so an id left by an earlier repeat of this test would otherwise be
  // read as the new one.
  fs::remove(desktop() / "stalled");
  const auto began = std::chrono::steady_clock::now();
  const Status status = open_from_worker("https://velkora.test/stall");
  EXPECT_THAT(status, IsOk()) << (status ? "" : status.error());
  // The shell creates the file before echo fills it; stoi would throw on the empty text seen in
  // between.
  ASSERT_TRUE(wait_for(
      [] { return fs::exists(desktop() / "stalled") && !read_file(desktop() / "stalled").empty(); }));
  // The opener sleeps for 600 seconds, so a caller that waited for it would be far over this
  // limit.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 10s);
  const pid_t stalled = std::stoi(read_file(desktop() / "stalled"));
  // Signal 0 delivers nothing and only checks that the process exists.
  EXPECT_EQ(::kill(stalled, 0), 0) << "the opener is still running";
  ::kill(stalled, SIGTERM);
}

}  // namespace
}  // namespace velkora::shell
