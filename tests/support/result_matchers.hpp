#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "base/result.hpp"

namespace velkora {

inline const char* error_kind_name(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::failed:
      return "failed";
    case ErrorKind::invalid_argument:
      return "invalid_argument";
    case ErrorKind::denied:
      return "denied";
    case ErrorKind::not_authenticated:
      return "not_authenticated";
    case ErrorKind::requires_refresh:
      return "requires_refresh";
    case ErrorKind::system:
      return "system";
  }
  return "unknown";
}

// GoogleTest prints a kind by its name in a failed expectation.
inline void PrintTo(ErrorKind kind, std::ostream* out) { *out << error_kind_name(kind); }

// A Result or Status that succeeded; a failure shows its kind and text.
MATCHER(IsOk, negation ? "fails" : "succeeds") {
  if (arg.ok()) return true;
  *result_listener << "it failed (" << error_kind_name(arg.kind()) << "): " << arg.error();
  return false;
}

// A failure with this text (a string or a string matcher).
MATCHER_P(IsErrorWith, text, "fails with " + ::testing::DescribeMatcher<std::string>(text, negation)) {
  if (arg.ok()) {
    *result_listener << "it succeeded";
    return false;
  }
  *result_listener << "it failed (" << error_kind_name(arg.kind()) << "): " << arg.error();
  return ::testing::Matches(::testing::MatcherCast<const std::string&>(text))(arg.error());
}

// A failure of this kind with this text.
MATCHER_P2(IsErrorWith, kind, text,
           std::string("fails (") + error_kind_name(kind) + ") with " +
               ::testing::DescribeMatcher<std::string>(text, negation)) {
  if (arg.ok()) {
    *result_listener << "it succeeded";
    return false;
  }
  *result_listener << "it failed (" << error_kind_name(arg.kind()) << "): " << arg.error();
  return arg.kind() == kind &&
         ::testing::Matches(::testing::MatcherCast<const std::string&>(text))(arg.error());
}

}  // namespace velkora
