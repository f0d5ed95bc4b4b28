#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "os/process.hpp"
#include "support/private_display.hpp"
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
  const auto status = os::run_program(argv);
  ASSERT_TRUE(status.ok() && status.value() == 0) << "xdotool failed";
}

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST(ScriptDialogs, PagesGetNoBoxesAndLeavingUnsavedWorkAsksFirst) {
  if (const auto why = enter_private_tmp()) GTEST_SKIP() << *why;
  // Key presses and focus go to this display alone, whatever else runs beside the test.
  PrivateDisplay display;
  if (const auto why = display.start()) GTEST_SKIP() << "no private X display: " << *why;
  if (!os::run_program({"xdotool", "version"}).ok()) GTEST_SKIP() << "xdotool is not installed";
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
      60s))
      << app.stderr_text();
  const std::string id = std::to_string(main->id);
  xdotool({"mousemove", "--window", id, "300", "300", "click", "1"});
  ASSERT_TRUE(wait_until([&] { return app.stderr_text().find("title: edited") != std::string::npos; }, 30s));
  EXPECT_NE(app.stderr_text().find("title: edited alert=undefined confirm=false prompt=null"),
            std::string::npos)
      << app.stderr_text();
  const std::size_t edited_at = app.stderr_text().find("title: edited");
  const auto reloaded = [&] {
    return app.stderr_text().find("title: clean", edited_at) != std::string::npos;
  };

  // Reload through the View menu by keyboard, then answer the question that leaving the page asks. On a busy
  // machine a key can overtake the menu it is meant for; the menu is then closed and the path taken again,
  // until the question shows or the limit is reached.
  const auto reload_and_answer = [&](const std::string& key) {
    std::optional<WindowInfo> question;
    const auto question_shown = [&] {
      question = probe.find("", app.pid());
      return question && question->map_state == MapState::Viewable;
    };
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!question_shown() && std::chrono::steady_clock::now() < deadline) {
      xdotool({"key", "Escape", "Escape"});
      xdotool({"windowfocus", "--sync", id});
      xdotool({"key", "--delay", "200", "F10", "Right", "Right", "Right", "Down", "Return"});
      wait_until(question_shown, 10s);
    }
    ASSERT_TRUE(question_shown()) << "no question before leaving the page";
    xdotool({"windowfocus", "--sync", std::to_string(question->id)});
    xdotool({"key", key});
  };

  reload_and_answer("Return");  // staying is the default
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(reloaded()) << "the page was left";

  reload_and_answer("alt+l");
  EXPECT_TRUE(wait_until(reloaded, 30s)) << app.stderr_text();
}

}  // namespace
}  // namespace velkora::testing
