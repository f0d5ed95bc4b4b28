#include "base/task_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace velkora::base {
namespace {

// A blocked task (a dialog, a socket wait) must not hold back the next one.
TEST(TaskPool, BlockedTaskDoesNotDelayOthers) {
  TaskPool pool;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> second_ran;
  pool.spawn([released] { released.wait(); });
  pool.spawn([&second_ran] { second_ran.set_value(); });
  EXPECT_EQ(second_ran.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  release.set_value();
}

TEST(TaskPool, RunsEveryTaskBeforeDestruction) {
  std::atomic<int> count{0};
  {
    TaskPool pool;
    for (int i = 0; i < 200; ++i) pool.spawn([&count] { ++count; });
  }
  EXPECT_EQ(count.load(), 200);
}

}  // namespace
}  // namespace velkora::base
