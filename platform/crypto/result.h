#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform::crypto {

/// Either a value or a human-readable reason why there is none; owns both.
/// Used where bad input is an expected outcome (decoding, unpadding) rather than a bug.
template <typename T>
class Result {
  public:
    /// A successful result holding `value`.
    static Result success(T value) { return Result(std::move(value), {}); }
    /// A failed result; `message` says what was wrong with the input.
    static Result failure(std::string message) { return Result(std::nullopt, std::move(message)); }

    /// True when a value is present.
    bool ok() const noexcept { return value_.has_value(); }
    explicit operator bool() const noexcept { return ok(); }

    /// The value; throws std::logic_error when called on a failure, which is a caller bug.
    const T& value() const& {
        check();
        return *value_;
    }
    /// Moves the value out; throws std::logic_error on a failure.
    T&& value() && {
        check();
        return std::move(*value_);
    }

    /// Why there is no value; empty on success.
    const std::string& error() const noexcept { return error_; }

  private:
    Result(std::optional<T> value, std::string error)
        : value_(std::move(value)), error_(std::move(error)) {}

    void check() const {
        if (!value_) throw std::logic_error("Result::value() on a failure: " + error_);
    }

    std::optional<T> value_;
    std::string error_;
};

}  // namespace platform::crypto
