#pragma once

// A value or the reason there is none, for work whose failures the user is told
// about in words: reading and decoding a file. It stands in for
// std::expected<T, std::string>, which C++20 does not have.

#include <optional>
#include <string>
#include <utility>

namespace tessarin {

// Why something could not be done, in words for the user ("file not found").
struct TFailure {
  std::string reason;
};

template <typename T>
class TFailable {
 public:
  // Implicit, so that a function returns its value or its TFailure as it is.
  TFailable(T value) : value_(std::move(value)) {}
  TFailable(TFailure failure) : reason_(std::move(failure.reason)) {}

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // The value, or otherwise when there is none.
  T ValueOr(T otherwise) const { return value_ ? *value_ : std::move(otherwise); }
  // Why there is no value; empty when there is one.
  const std::string& Reason() const { return reason_; }
  // The failure, to pass on from a function that returns another TFailable.
  TFailure Failure() const { return {reason_}; }

 private:
  std::optional<T> value_;
  std::string reason_;
};

}  // namespace tessarin
