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

// The page fixture under a private display: a press on the page edits it (it then holds unsaved work).
class UnsavedPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Key presses and focus go to this display alone, whatever else runs beside the test.
    if (const auto why = display_.start()) GTEST_SKIP() << "no private X display: " << *why;
    if (const auto why = enter_private_tmp()) GTEST_SKIP() << *why;
    if (!os::run_program({"xdotool", "version"}).ok()) GTEST_SKIP() << "xdotool is not installed";
    probe_.emplace();
    ASSERT_TRUE(probe_->connected()) << "the private display is not reachable";
    app_.emplace(std::vector<std::string>{VELKORA_PAGE_FIXTURE},
                 std::map<std::string, std::string>{{"HOME", home_.path().string()},
                                                    {"XDG_DATA_HOME", (home_ / "data").string()},
                                                    {"XDG_CACHE_HOME", (home_ / "cache").string()}});
    std::optional<WindowInfo> main;
    ASSERT_TRUE(wait_until(
        [&] {
          main = probe_->find("Velkora", app_->pid());
          return main && main->map_state == MapState::Viewable;
        },
        60s))
        << app_->stderr_text();
    window_id_ = std::to_string(main->id);
    xdotool({"mousemove", "--window", window_id_, "300", "300", "click", "1"});
    ASSERT_TRUE(
        wait_until([&] { return app_->stderr_text().find("title: edited") != std::string::npos; }, 30s));
  }

  // Gives `keys` to the window, then answers the question that leaving the page asks. On a busy machine a
  // key can overtake the menu it is meant for; the menu is then closed and the keys given again, until the
  // question shows or the limit is reached.
  void leave_and_answer(const std::vector<std::string>& keys, const std::string& answer) {
    std::optional<WindowInfo> question;
    const auto question_shown = [&] {
      question = probe_->find("", app_->pid());
      return question && question->map_state == MapState::Viewable;
    };
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!question_shown() && std::chrono::steady_clock::now() < deadline) {
      xdotool({"key", "Escape", "Escape"});
      xdotool({"windowfocus", "--sync", window_id_});
      std::vector<std::string> press{"key", "--delay", "200"};
      press.insert(press.end(), keys.begin(), keys.end());
      xdotool(press);
      wait_until(question_shown, 10s);
    }
    ASSERT_TRUE(question_shown()) << "no question before leaving the page";
    const unsigned long question_id = question->id;
    xdotool({"windowfocus", "--sync", std::to_string(question_id)});
    xdotool({"key", answer});
    // The answered question closes a moment later; the next leave must not find it still on the screen.
    ASSERT_TRUE(wait_until(
        [&] {
          const auto shown = probe_->find("", app_->pid());
          return !shown || shown->id != question_id || shown->map_state != MapState::Viewable;
        },
        30s))
        << "the question stayed after its answer";
  }

  PrivateDisplay display_;
  TempDir home_;
  std::optional<ChildProcess> app_;
  std::optional<X11Probe> probe_;  // made once the private display runs: it connects at once
  std::string window_id_;
};

TEST_F(UnsavedPage, PagesGetNoBoxesAndLeavingUnsavedWorkAsksFirst) {
  EXPECT_NE(app_->stderr_text().find("title: edited alert=undefined confirm=false prompt=null"),
            std::string::npos)
      << app_->stderr_text();
  const std::size_t edited_at = app_->stderr_text().find("title: edited");
  const auto reloaded = [&] {
    return app_->stderr_text().find("title: clean", edited_at) != std::string::npos;
  };
  // Reload through the View menu by keyboard.
  const std::vector<std::string> reload{"F10", "Right", "Right", "Right", "Down", "Return"};
  leave_and_answer(reload, "Return");  // staying is the default
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(reloaded()) << "the page was left";

  leave_and_answer(reload, "alt+l");
  EXPECT_TRUE(wait_until(reloaded, 30s)) << app_->stderr_text();
}

TEST_F(UnsavedPage, ClosingTheWindowAsksThePageFirst) {
  const auto window_gone = [&] {
    const auto main = probe_->find("Velkora", app_->pid());
    return !main || main->map_state != MapState::Viewable;
  };
  // File > Close Window, then Velkora > Quit, by keyboard.
  leave_and_answer({"F10", "Right", "Down", "Down", "Down", "Return"}, "Return");  // stay
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(window_gone()) << "the window closed over unsaved work";

  // Quit asks the same question; leaving ends the program normally.
  leave_and_answer({"F10", "Right", "Left", "Down", "Down", "Return"}, "alt+l");
  const auto status = app_->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << app_->stderr_text();
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace velkora::testing
