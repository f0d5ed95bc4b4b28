#include "platform/input_order.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velkora::platform {
namespace {

using Order = InputOrder<std::string>;
using K = Order::Kind;

// What reaches the page, in order: the events let through at once and those released later.
struct Page {
  Order order;
  std::vector<std::string> seen;
  std::uint32_t clock = 0;

  void give(K kind, const std::string& name) {
    const bool key = kind == K::key_press || kind == K::key_release;
    const Order::KeyStamp stamp =
        key ? Order::KeyStamp{++clock, 38, kind == K::key_press} : Order::KeyStamp{};
    if (std::optional<std::string> now = order.arriving(kind, name, stamp)) seen.push_back(*now);
  }
  void handled() {
    for (std::string& e : order.key_handled()) seen.push_back(e);
  }
};

TEST(InputOrder, APressWaitsForTheKeysTypedBeforeItAndWhatFollowsItWaitsToo) {
  Page page;
  page.give(K::key_press, "a");
  page.give(K::key_release, "a up");
  page.give(K::key_press, "b");
  page.give(K::other, "move");
  page.give(K::press, "click");
  page.give(K::key_press, "c");
  page.give(K::other, "release");
  EXPECT_EQ(page.seen, (std::vector<std::string>{"a", "a up", "b", "move"}));
  page.handled();  // a
  EXPECT_EQ(page.seen.size(), 4u);
  page.handled();  // b: the click goes, and what came after it
  EXPECT_EQ(page.seen, (std::vector<std::string>{"a", "a up", "b", "move", "click", "c", "release"}));
  EXPECT_FALSE(page.order.holding());
}

TEST(InputOrder, APressBehindNoKeysAndPointerMovesAlwaysGoAtOnce) {
  Page page;
  page.give(K::other, "move");
  page.give(K::press, "click");
  page.give(K::other, "release");
  page.give(K::key_press, "a");
  page.give(K::other, "move again");
  EXPECT_EQ(page.seen, (std::vector<std::string>{"move", "click", "release", "a", "move again"}));
}

TEST(InputOrder, AKeyTheViewHandsBackGoesOnEvenWhileEventsAreHeld) {
  Order order;
  const Order::KeyStamp tab{7, 23, true};
  ASSERT_TRUE(order.arriving(K::key_press, "tab", tab));
  ASSERT_FALSE(order.arriving(K::press, "click"));
  // The page left Tab alone, so the view passes the same event up to the window.
  EXPECT_EQ(order.arriving(K::key_press, "tab handed back", tab), "tab handed back");
  EXPECT_EQ(order.key_handled(), (std::vector<std::string>{"click"}));
}

TEST(InputOrder, APageThatStopsAnsweringLetsEverythingHeldGoInOrder) {
  Page page;
  page.give(K::key_press, "a");
  page.give(K::press, "click");
  page.give(K::key_press, "b");
  page.give(K::press, "second click");
  for (std::string& e : page.order.gave_up()) page.seen.push_back(e);
  EXPECT_EQ(page.seen, (std::vector<std::string>{"a", "click", "b", "second click"}));
  // The keys just let go are still on their way: a press waits for them.
  page.give(K::press, "third click");
  EXPECT_EQ(page.seen.size(), 4u);
  page.handled();
  EXPECT_EQ(page.seen.back(), "third click");
}

}  // namespace
}  // namespace velkora::platform
