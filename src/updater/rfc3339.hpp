#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace velkora::updater {

// A date and time with its offset from UTC, as RFC 3339 writes it.
struct Timestamp {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;  // second 60 is a leap second
  std::uint32_t nanosecond = 0;
  int offset_minutes = 0;  // east of UTC

  bool operator==(const Timestamp&) const = default;
};

// Parses the RFC 3339 "date-time" form (upper- or lower-case "T" and "Z", any number of fraction digits, of
// which nanoseconds are kept). Errors: anything else, or a date or time that does not exist.
Result<Timestamp> parse_rfc3339(std::string_view text);

// The canonical RFC 3339 text: "Z" for a zero offset, the fraction without trailing zeros, none when it is
// zero.
std::string format_rfc3339(const Timestamp& time);

}  // namespace velkora::updater
