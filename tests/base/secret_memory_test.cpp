/*
 * Checks a buffer that holds secret bytes behind memory protection, in its two access modes. The
 * first tests fill it, by copy or through a callback, and read it back. The death tests then touch
 * the memory in ways the mode forbids and expect the process to die.
 */
#include "base/secret_memory.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/result_matchers.hpp"

namespace velkora::base {
namespace {

using Access = GuardedBytes::Access;

const std::vector<std::uint8_t> kSecret{1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(GuardedBytes, KeepsACopyInEitherAccessMode) {
  for (const Access access : {Access::kReadOnly, Access::kLockedBetweenReads}) {
    auto guarded = GuardedBytes::copy_of(kSecret, access);
    ASSERT_THAT(guarded, IsOk());
    EXPECT_EQ(guarded->size(), kSecret.size());
    const auto read = guarded->read();
    ASSERT_THAT(read, IsOk());
    EXPECT_EQ(std::vector<std::uint8_t>(read->begin(), read->end()), kSecret);
    // Reading twice works: a locked value is locked again after each read.
    EXPECT_THAT(guarded->read(), IsOk());

    // Only the value inside the result is moved, so guarded can still be used: it reports size 0,
    // and reading it succeeds with an empty view.
    GuardedBytes moved = std::move(*guarded);
    EXPECT_EQ(moved.size(), kSecret.size());
    EXPECT_EQ(guarded->size(), 0u);
    EXPECT_TRUE(guarded->read()->empty());
  }
}

TEST(GuardedBytes, IsFilledInPlaceAndReadInPlaceWhenReadOnly) {
  auto guarded = GuardedBytes::filled_by(4, Access::kReadOnly, [](std::span<std::uint8_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(0xa0 + i);
  });
  ASSERT_THAT(guarded, IsOk());
  EXPECT_EQ(std::vector<std::uint8_t>(guarded->bytes().begin(), guarded->bytes().end()),
            (std::vector<std::uint8_t>{0xa0, 0xa1, 0xa2, 0xa3}));

  // An exception from the callback reaches the caller as it is and is not turned into an error
  // result.
  EXPECT_THROW((void)GuardedBytes::filled_by(4, Access::kReadOnly,
                                             [](std::span<std::uint8_t>) { throw std::runtime_error("no"); }),
               std::runtime_error);
  EXPECT_EQ(GuardedBytes::copy_of({}, Access::kReadOnly)->size(), 0u);
}

TEST(GuardedBytesDeathTest, TheProtectionHolds) {
  // This style runs the test binary again for the dying statement instead of only forking, which
  // matters when other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto read_only = GuardedBytes::copy_of(kSecret, Access::kReadOnly);
  ASSERT_THAT(read_only, IsOk());
  // The cast removes only the compiler's objection; the death has to come from the page
  // protection.
  EXPECT_DEATH(const_cast<std::uint8_t*>(read_only->bytes().data())[0] = 0, "");
  auto locked = GuardedBytes::copy_of(kSecret, Access::kLockedBetweenReads);
  ASSERT_THAT(locked, IsOk());
  EXPECT_DEATH(
      {
        volatile std::uint8_t byte = locked->bytes()[0];
        (void)byte;
      },
      "");
}

}  // namespace
}  // namespace velkora::base
