// Our own reader: the standard library of g++ 12 has no chrono parsing, and GLib's ISO 8601 reader accepts
// forms (week dates, missing seconds) that RFC 3339 does not.
#include "updater/rfc3339.hpp"

#include <cstdio>

namespace velkora::updater {
namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table. parse_rfc3339 tests the month first in its
// chain of conditions, so a bad one never gets here.
int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

// A cursor over the text. Each reading method moves on only when it succeeds and otherwise leaves
// the position as it was, which lets the parser try an optional part and go on. It holds a view,
// so the text must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Takes exactly `count` digits, with no sign or space allowed, and leaves `out` unchanged on
  // failure. The callers ask for at most four, so the value cannot overflow.
  bool digits(std::size_t count, int& out) {
    // position_ never passes the end, so this subtraction cannot wrap around.
    if (text_.size() - position_ < count) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = text_[position_ + i];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    position_ += count;
    out = value;
    return true;
  }
  bool literal(char expected) {
    return take_if([expected](char c) { return c == expected; });
  }
  bool either(char a, char b) {
    return take_if([a, b](char c) { return c == a || c == b; });
  }
  bool digit(int& out) {
    if (at_end() || text_[position_] < '0' || text_[position_] > '9') return false;
    out = text_[position_++] - '0';
    return true;
  }
  bool at_end() const { return position_ == text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[position_]; }

 private:
  template <class Predicate>
  bool take_if(Predicate predicate) {
    if (at_end() || !predicate(text_[position_])) return false;
    ++position_;
    return true;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace

Result<Timestamp> parse_rfc3339(std::string_view text) {
  const auto invalid = [&] { return make_error("invalid RFC 3339 date-time: " + std::string(text)); };
  Reader in(text);
  Timestamp t;
  if (!in.digits(4, t.year) || !in.literal('-') || !in.digits(2, t.month) || !in.literal('-') ||
      !in.digits(2, t.day) || !in.either('T', 't') || !in.digits(2, t.hour) || !in.literal(':') ||
      !in.digits(2, t.minute) || !in.literal(':') || !in.digits(2, t.second)) {
    return invalid();
  }
  if (in.literal('.')) {
    int digit = 0;
    if (!in.digit(digit)) return invalid();
    // The first digit counts hundreds of millions of nanoseconds: ".25" gives 200,000,000 +
    // 50,000,000. After nine digits the scale is 0, so further digits are consumed but add
    // nothing, which cuts the fraction off without rounding.
    std::uint32_t scale = 100'000'000;
    do {
      t.nanosecond += static_cast<std::uint32_t>(digit) * scale;
      scale /= 10;
    } while (in.digit(digit));
  }
  if (!in.either('Z', 'z')) {
    // Looked at before either() consumes it, because either() does not tell which character
    // matched.
    const char sign = in.peek();
    int hours = 0, minutes = 0;
    if (!in.either('+', '-') || !in.digits(2, hours) || !in.literal(':') || !in.digits(2, minutes))
      return invalid();
    if (hours > 23 || minutes > 59) return invalid();
    // "-05:30" gives -(5 * 60 + 30) = -330; the sign covers the minutes as well as the hours.
    t.offset_minutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
  }
  // Text left over after the zone, even a space, makes the whole input invalid.
  if (!in.at_end()) return invalid();
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > days_in_month(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 60) {
    return invalid();
  }
  return t;
}

std::string format_rfc3339(const Timestamp& t) {
  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                             t.hour, t.minute, t.second);
  std::string text(buffer, static_cast<std::size_t>(length));
  if (t.nanosecond != 0) {
    // Padded to nine digits so that leading zeros keep their place: 5,000,000 gives ".005000000",
    // trimmed to ".005". The value is not zero, so the trimming stops at a digit before it reaches
    // the point.
    length = std::snprintf(buffer, sizeof buffer, ".%09u", static_cast<unsigned>(t.nanosecond));
    std::string fraction(buffer, static_cast<std::size_t>(length));
    while (fraction.back() == '0') fraction.pop_back();
    text += fraction;
  }
  // Offsets read as "+00:00" or "-00:00" are both stored as 0 and come out as "Z".
  if (t.offset_minutes == 0) return text + "Z";
  // Split as a positive number, since % on a negative one would give negative minutes: -330
  // becomes 5 and 30 behind a "-".
  const int magnitude = t.offset_minutes < 0 ? -t.offset_minutes : t.offset_minutes;
  length = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", t.offset_minutes < 0 ? '-' : '+',
                         magnitude / 60, magnitude % 60);
  return text + std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace velkora::updater
