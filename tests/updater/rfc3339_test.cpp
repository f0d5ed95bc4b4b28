/*
 * Checks the RFC 3339 reader and writer as a pair: accepted texts are parsed and formatted again,
 * and refused texts must come back quoted in the error. Writing settles on one spelling, so
 * different inputs can give the same text.
 */
#include "updater/rfc3339.hpp"

#include <gtest/gtest.h>

#include "support/result_matchers.hpp"

namespace velkora::updater {
namespace {

TEST(Rfc3339, ReadsTheRfcExamplesAndWritesThemCanonically) {
  struct Case {
    const char* text;
    // Writing puts T and Z in upper case, drops a fraction of zeros and turns -00:00 into Z.
    // Digits past the ninth are cut, not rounded: .1234567899 becomes .123456789. Other offsets
    // stay as given, and second 60 is accepted for leap seconds.
    const char* canonical;
  };
  // The first five are the examples of RFC 3339 section 5.8.
  for (const Case& c : {Case{"1985-04-12T23:20:50.52Z", "1985-04-12T23:20:50.52Z"},
                        Case{"1996-12-19T16:39:57-08:00", "1996-12-19T16:39:57-08:00"},
                        Case{"1990-12-31T23:59:60Z", "1990-12-31T23:59:60Z"},
                        Case{"1990-12-31T15:59:60-08:00", "1990-12-31T15:59:60-08:00"},
                        Case{"1937-01-01T12:00:27.87+00:20", "1937-01-01T12:00:27.87+00:20"},
                        Case{"2020-06-22t19:25:57z", "2020-06-22T19:25:57Z"},
                        Case{"2020-06-22T19:25:57.000Z", "2020-06-22T19:25:57Z"},
                        Case{"2020-06-22T19:25:57.1234567899Z", "2020-06-22T19:25:57.123456789Z"},
                        Case{"2020-06-22T19:25:57-00:00", "2020-06-22T19:25:57Z"},
                        Case{"2000-02-29T00:00:00+14:00", "2000-02-29T00:00:00+14:00"}}) {
    const auto parsed = parse_rfc3339(c.text);
    ASSERT_THAT(parsed, IsOk()) << c.text << ": " << parsed.error();
    EXPECT_EQ(format_rfc3339(parsed.value()), c.canonical) << c.text;
  }
  const auto time = parse_rfc3339("1996-12-19T16:39:57.5-08:30");
  ASSERT_THAT(time, IsOk());
  // The last two fields are nanoseconds and the offset in minutes. The minus covers the whole
  // offset: -08:30 is -510, where -8 * 60 + 30 would give -450.
  EXPECT_EQ(time.value(), (Timestamp{1996, 12, 19, 16, 39, 57, 500'000'000, -(8 * 60 + 30)}));
}

// Spaces around the text are not trimmed, and an offset needs its colon and minutes. 1900 is no
// leap year, being divisible by 100 but not by 400, while 2000 is accepted above.
TEST(Rfc3339, RefusesOtherFormsAndDaysThatDoNotExist) {
  for (const char* text : {"",
                           "yesterday",
                           "2020-06-22",
                           "2020-06-22T19:25:57",
                           "2020-06-22 19:25:57Z",
                           "2020-6-22T19:25:57Z",
                           "20200622T192557Z",
                           "2020-06-22T19:25Z",
                           "2020-06-22T19:25:57.Z",
                           "2020-06-22T19:25:57+0100",
                           "2020-06-22T19:25:57+01",
                           "2020-06-22T19:25:57+24:00",
                           "2020-06-22T19:25:57+01:60",
                           "2020-06-22T19:25:57Z ",
                           " 2020-06-22T19:25:57Z",
                           "2020-13-01T00:00:00Z",
                           "2020-00-01T00:00:00Z",
                           "2020-04-31T00:00:00Z",
                           "2019-02-29T00:00:00Z",
                           "1900-02-29T00:00:00Z",
                           "2020-06-22T24:00:00Z",
                           "2020-06-22T23:60:00Z",
                           "2020-06-22T23:59:61Z",
                           "2020-W26-1T00:00:00Z"}) {
    const auto parsed = parse_rfc3339(text);
    EXPECT_FALSE(parsed.ok()) << text;
    // EXPECT_FALSE does not end the test, so the error is read only when there is one and the
    // remaining texts are still tried.
    if (!parsed.ok()) {
      EXPECT_EQ(parsed.error(), "invalid RFC 3339 date-time: " + std::string(text));
    }
  }
}

}  // namespace
}  // namespace velkora::updater
