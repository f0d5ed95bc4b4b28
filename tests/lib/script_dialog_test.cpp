/*
 * Drives the real application on an X display to check that page scripts open no boxes and that
 * leaving edited work asks first. The test starts the app, finds its windows by process id, sends
 * input through xdotool and follows the page through the titles on the app's stderr. Order
 * matters: the page must be edited before a reload can raise the question.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/process.hpp"
#include "support/private_tmp.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"
#include "support/x11_probe.hpp"

namespace velkora::testing {
namespace {

using namespace std::chrono_literals;

// Keys and clicks on the display, as the user gives them.
void xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const auto status = platform::run_program(argv);
  ASSERT_TRUE(status.ok() && status.value() == 0) << "xdotool failed";
}

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // The condition is tried before the clock is checked, so it gets at least one look, and one that
  // comes true during the last sleep still counts.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST(ScriptDialogs, PagesGetNoBoxesAndLeavingUnsavedWorkAsksFirst) {
  if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (./dev test provides one)";
  if (const auto why = enter_private_tmp()) GTEST_SKIP() << *why;
  if (!platform::run_program({"xdotool", "version"}).ok()) GTEST_SKIP() << "xdotool is not installed";
  // Declared before the app, so it is destroyed after it, and the app keeps its directories for as
  // long as it runs.
  TempDir home;
  ChildProcess app({VELKORA_PAGE_FIXTURE}, {{"HOME", home.path().string()},
                                            {"XDG_DATA_HOME", (home / "data").string()},
                                            {"XDG_CACHE_HOME", (home / "cache").string()}});
  X11Probe probe;
  std::optional<WindowInfo> main;
  ASSERT_TRUE(wait_until(
      [&] {
        main = probe.find("Velkora", app.pid());
        return main && main->map_state == MapState::Viewable;
      },
      20s))
      << app.stderr_text();
  const std::string id = std::to_string(main->id);
  xdotool({"mousemove", "--window", id, "300", "300", "click", "1"});
  ASSERT_TRUE(wait_until([&] { return app.stderr_text().find("title: edited") != std::string::npos; }, 10s));
  // These are the values a script gets from boxes that are dismissed: nothing, false and null.
  EXPECT_NE(app.stderr_text().find("title: edited alert=undefined confirm=false prompt=null"), std::string::npos)
      << app.stderr_text();
  // Searching from here on skips any "title: clean" printed before the edit.
  const std::size_t edited_at = app.stderr_text().find("title: edited");
  const auto reloaded = [&] { return app.stderr_text().find("title: clean", edited_at) != std::string::npos; };

  const auto reload = [&] {
    // The question held the focus in the round before, so the main window needs it back before the
    // menu keys are sent.
    xdotool({"windowfocus", "--sync", id});
    xdotool({"key", "--delay", "120", "F10", "Right", "Right", "Right", "Down", "Return"});
  };
  const auto answer_question = [&](const std::string& key) {
    std::optional<WindowInfo> question;
    ASSERT_TRUE(wait_until(
        [&] {
          question = probe.find("", app.pid());
          return question && question->map_state == MapState::Viewable;
        },
        10s))
        << "no question before leaving the page";
    xdotool({"windowfocus", "--sync", std::to_string(question->id)});
    xdotool({"key", key});
  };

  reload();
  answer_question("Return");  // staying is the default
  // That nothing happens cannot be polled for, so the page gets a fixed second in which it could
  // wrongly reload.
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(reloaded()) << "the page was left";

  reload();
  answer_question("alt+l");
  EXPECT_TRUE(wait_until(reloaded, 10s)) << app.stderr_text();
}

}  // namespace
}  // namespace velkora::testing
