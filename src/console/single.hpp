#pragma once
// The program's one number type: a single-precision value with a 24-bit significand, rounded to
// nearest with ties to even after every operation, and a range of 2^-128 up to below 2^127 with
// no infinities, no NaN, no signed zero and no gradual underflow.

#include <compare>
#include <cstdint>
#include <iosfwd>

namespace lendscan {

class Single {
 public:
  constexpr Single() noexcept = default;
  // A whole number that needs at most 24 bits: exact.
  constexpr explicit Single(int whole) noexcept : value_(whole) {}

  // The nearest Single to an exact value: ties to even; kOverflow from 2^127 up; 0 below 2^-128.
  static Single from_double(double exact);

  // The value, exactly.
  constexpr double to_double() const noexcept { return value_; }
  constexpr bool is_zero() const noexcept { return value_ == 0; }
  constexpr bool is_negative() const noexcept { return value_ < 0; }

  // Each rounds once and throws RunFailure: kOverflow, or kDivisionByZero for a zero divisor
  // (tested first, so 0/0 is a division by zero).
  friend Single operator+(Single a, Single b);
  friend Single operator-(Single a, Single b);
  friend Single operator*(Single a, Single b);
  friend Single operator/(Single a, Single b);
  Single& operator+=(Single b) { return *this = *this + b; }
  Single& operator-=(Single b) { return *this = *this - b; }
  Single& operator*=(Single b) { return *this = *this * b; }
  Single& operator/=(Single b) { return *this = *this / b; }

  // Exact.
  constexpr Single operator-() const noexcept { return Single(0.0 - value_, kExact); }

  // Exact comparisons; zero has no sign.
  friend constexpr bool operator==(Single a, Single b) noexcept { return a.value_ == b.value_; }
  friend constexpr auto operator<=>(Single a, Single b) noexcept { return a.value_ <=> b.value_; }

 private:
  enum ExactTag { kExact };
  constexpr Single(double exact, ExactTag) noexcept : value_(exact == 0 ? 0.0 : exact) {}

  double value_ = 0;  // always exactly a Single value; never -0
};

// Largest magnitude, (1 - 2^-24) * 2^127, and smallest, 2^-128.
inline constexpr double kMaxMagnitude = 1.7014117331926443e+38;
inline constexpr double kMinMagnitude = 2.938735877055719e-39;

// x raised to y, every product rounded like the four operations. Whole exponents by square and
// multiply, x^-n as the one division 1 / x^n. kDivisionByZero for 0 to a negative power,
// kIllegalFunctionCall for a negative base with an exponent that is not whole.
Single power(Single x, Single y);

// Nearest whole number, halves away from zero; kOverflow outside -32768 to 32767.
std::int16_t round_to_whole(Single x);

// Largest whole number not above x. Cannot fail.
Single floor_to_whole(Single x);

// The exact value in decimal and hexadecimal, for diagnostics and test messages; the program's
// own number forms are those of number_format.
std::ostream& operator<<(std::ostream& out, Single x);

inline namespace literals {
// 1200_s: a whole-number constant of the computation.
consteval Single operator""_s(unsigned long long whole) {
  return Single(static_cast<int>(whole));
}
}  // namespace literals

}  // namespace lendscan
