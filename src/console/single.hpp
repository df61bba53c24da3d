#pragma once
// The program's one number type: a single-precision value with a 24-bit significand, rounded to
// nearest with ties to even after every operation, and a range of 2^-128 up to below 2^127 with
// no infinities, no NaN, no signed zero and no gradual underflow.
//
// Every operation is done in double and rounded once to 24 bits: for + - * / on 24-bit operands
// the double result carries more than twice the bits plus two, so rounding it again gives the
// correctly rounded single result. Where the result is a normal float, a cast to float rounds it
// correctly and fast (inline, below); near the ends of the range the rounding is done by hand,
// because values from 2^-128 up to 2^-126 keep all 24 bits here, where float would make them
// subnormal.

#include <cmath>
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace lendscan {

namespace single_detail {

// The careful rounding near the range ends: by hand, ties to even; kOverflow from 2^127 up, 0
// below 2^-128.
double round_near_range_ends(double exact);

// Throws the RunFailure kDivisionByZero at the current failure site.
[[noreturn]] void raise_division_by_zero();

// The exact value rounded to a 24-bit significand, ties to even, then range-checked.
inline double round_to_single(double exact) {
  // Strictly above 2^-126 the value is in float's normal range, where the cast rounds it to 24
  // bits. Strictly below the midpoint of the largest magnitude and 2^127 it rounds below 2^127;
  // the midpoint itself rounds to 2^127 (ties to even) and beyond float's range the cast is not
  // even defined, so those take the careful path.
  const double magnitude = std::fabs(exact);
  if (magnitude > 0x1p-126 && magnitude < 0x1.ffffffp126) [[likely]] {
    return static_cast<float>(exact);
  }
  if (exact == 0) return 0;  // common enough (a zero tax or points) to stay inline; never -0
  return round_near_range_ends(exact);
}

}  // namespace single_detail

class Single {
 public:
  constexpr Single() noexcept = default;
  // A whole number that needs at most 24 bits: exact.
  constexpr explicit Single(int whole) noexcept : value_(whole) {}

  // The nearest Single to an exact value: ties to even; kOverflow from 2^127 up; 0 below 2^-128.
  static Single from_double(double exact) {
    return Single(single_detail::round_to_single(exact), kRounded);
  }

  // The value, exactly.
  constexpr double to_double() const noexcept { return value_; }
  constexpr bool is_zero() const noexcept { return value_ == 0; }
  constexpr bool is_negative() const noexcept { return value_ < 0; }

  // Each rounds once and throws RunFailure: kOverflow, or kDivisionByZero for a zero divisor.
  friend Single operator+(Single a, Single b) { return from_double(a.value_ + b.value_); }
  friend Single operator-(Single a, Single b) { return from_double(a.value_ - b.value_); }
  friend Single operator*(Single a, Single b) { return from_double(a.value_ * b.value_); }
  friend Single operator/(Single a, Single b) {
    // The divisor is tested first: 0 / 0 is a division by zero, not a zero.
    if (b.value_ == 0) single_detail::raise_division_by_zero();
    return from_double(a.value_ / b.value_);
  }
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
  // Already a Single value and never -0: the rounding gives +0 for every zero.
  enum RoundedTag { kRounded };
  constexpr Single(double rounded, RoundedTag) noexcept : value_(rounded) {}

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
