/*
 * Checks that the state holds at most one value for each type, looked up by that type alone.
 */
#include "platform/shared_state.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velkora::platform {
namespace {

TEST(SharedState, KeepsOneValuePerType) {
  SharedState state;
  EXPECT_EQ(state.get<std::string>(), nullptr);
  EXPECT_TRUE(state.manage(std::string("first")));
  // The second string is refused and the first one stays.
  EXPECT_FALSE(state.manage(std::string("second")));
  ASSERT_NE(state.get<std::string>(), nullptr);
  EXPECT_EQ(*state.get<std::string>(), "first");
  EXPECT_TRUE(state.manage(42));
  EXPECT_EQ(*state.get<int>(), 42);
}

}  // namespace
}  // namespace velkora::platform
