// Result<T>: what an operation that can fail hands back: the value, or the message that
// says why it failed (Windows-1252, ready to be shown to the user). Result<void> is a
// plain success or failure with its message.
#ifndef VELARIM_UTIL_RESULT_H_
#define VELARIM_UTIL_RESULT_H_

#include <optional>
#include <string>
#include <utility>

namespace velarim {

// The failure half of a Result: `return Failure{"Arquivo não encontrado: ..."};`.
struct Failure {
  std::string message;
};

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit, like the value
  Result(Failure failure) : message_(std::move(failure.message)) {}  // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only when ok().
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  // Why it failed; empty when ok().
  const std::string& message() const { return message_; }

 private:
  std::optional<T> value_;
  std::string message_;
};

template <>
class Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failed_(true), message_(std::move(failure.message)) {}  // NOLINT

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }

 private:
  bool failed_ = false;
  std::string message_;
};

}  // namespace velarim

#endif  // VELARIM_UTIL_RESULT_H_
