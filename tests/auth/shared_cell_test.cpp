/*
 * Exercises a cell whose copies share one value and one lock. A guard that is destroyed by an
 * exception thrown while it was held makes later lock() calls return nothing, on the cell and on
 * its copy alike. An exception handled inside the guard's scope, or already in flight when the
 * lock was taken, leaves the cell usable.
 */
#include "auth/shared_cell.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace velkora::auth {
namespace {

TEST(SharedCell, AFaultWhileHoldingTheLockPoisonsItForEveryCopy) {
  SharedCell<int> cell(1);
  const SharedCell<int> copy = cell;
  EXPECT_THROW(
      {
        auto guard = cell.lock();
        **guard = 2;
        throw std::runtime_error("fault");
      },
      std::runtime_error);
  EXPECT_FALSE(cell.lock().has_value());
  EXPECT_FALSE(copy.lock().has_value());
}

TEST(SharedCell, AnExceptionCaughtInsideTheHolderDoesNotPoison) {
  SharedCell<int> cell(1);
  {
    auto guard = cell.lock();
    try {
      throw std::runtime_error("handled");
    } catch (const std::runtime_error&) {
    }
  }
  EXPECT_TRUE(cell.lock().has_value());
}

TEST(SharedCell, ALockTakenDuringUnwindingIsNotBlamedForIt) {
  SharedCell<int> cell(1);
  // The destructor runs before the handler is entered, so an exception is in flight both when this
  // guard is taken and when it is released.
  struct Cleanup {
    SharedCell<int>& cell;
    ~Cleanup() {
      auto guard = cell.lock();  // a clean-up step that runs while an unrelated fault unwinds
    }
  };
  try {
    Cleanup cleanup{cell};
    throw std::runtime_error("unrelated");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(cell.lock().has_value());
}

TEST(SharedCell, SerialisesConcurrentUpdates) {
  SharedCell<int> cell(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([cell] {
      // The temporary guard lives until the end of the statement, so each read and write share one
      // lock: 8 threads × 1000 = 8000.
      for (int i = 0; i < 1000; ++i) ++**cell.lock();
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(**cell.lock(), 8000);
}

}  // namespace
}  // namespace velkora::auth
