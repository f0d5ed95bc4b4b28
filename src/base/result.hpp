#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace velkora {

// What went wrong, for callers that act on the cause rather than on the text.
enum class ErrorKind {
  failed,             // an operation did not succeed; the text says why
  invalid_argument,   // a command's arguments do not have the form it takes
  denied,             // the caller may not do this
  not_authenticated,  // no session is signed in
  requires_refresh,   // the session's access token has expired
  system,             // the operating system refused (the text ends in "(os error N)")
};

// Failures travel as values carrying their kind and their English message; nothing is thrown across module
// boundaries.
struct Error {
  ErrorKind kind = ErrorKind::failed;
  std::string message;

  // The same failure told as part of a larger step: `context` goes before the message, the kind stays.
  Error within(std::string_view context) const& { return Error{kind, std::string(context) + message}; }
  Error within(std::string_view context) && {
    message.insert(0, context);
    return std::move(*this);
  }
};

inline Error make_error(std::string message) { return Error{ErrorKind::failed, std::move(message)}; }
inline Error make_error(ErrorKind kind, std::string message) { return Error{kind, std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value)
      : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Error error)
      : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const std::string& error() const { return failure().message; }
  ErrorKind kind() const { return failure().kind; }
  // The failure to hand on, as it is or inside the step it was part of.
  const Error& failure() const { return std::get<1>(state_); }
  Error failure(std::string_view context) const { return failure().within(context); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  const std::string& error() const { return error_->message; }
  ErrorKind kind() const { return error_->kind; }
  const Error& failure() const { return *error_; }
  Error failure(std::string_view context) const { return error_->within(context); }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace velkora

// Handing a failure on to the caller, in one line: `VELKORA_TRY(step())` returns the failure of a Result or
// Status from the enclosing function; `VELKORA_ASSIGN_OR_RETURN(auto x, step())` declares `x` as the value or
// returns the failure. The `_WITHIN` forms hand it on inside a context (see Error::within).
#define VELKORA_TRY(expr) VELKORA_TRY_IMPL_((expr), failure())
#define VELKORA_TRY_WITHIN(expr, context) VELKORA_TRY_IMPL_((expr), failure(context))
#define VELKORA_ASSIGN_OR_RETURN(lhs, expr) \
  VELKORA_ASSIGN_OR_RETURN_IMPL_(VELKORA_RESULT_NAME_(__LINE__), lhs, (expr), failure())
#define VELKORA_ASSIGN_OR_RETURN_WITHIN(lhs, expr, context) \
  VELKORA_ASSIGN_OR_RETURN_IMPL_(VELKORA_RESULT_NAME_(__LINE__), lhs, (expr), failure(context))

#define VELKORA_TRY_IMPL_(expr, fail)                                                             \
  do {                                                                                            \
    if (auto&& velkora_try_result_ = expr; !velkora_try_result_) return velkora_try_result_.fail; \
  } while (false)
#define VELKORA_ASSIGN_OR_RETURN_IMPL_(result, lhs, expr, fail) \
  auto result = expr;                                           \
  if (!result) return result.fail;                              \
  lhs = std::move(result).value()
#define VELKORA_RESULT_NAME_(line) VELKORA_RESULT_NAME_JOIN_(velkora_result_, line)
#define VELKORA_RESULT_NAME_JOIN_(prefix, line) prefix##line
