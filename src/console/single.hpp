#pragma once
// The program's one number type: a single-precision value with a 24-bit significand, rounded to
// nearest with ties to even after every operation, and a range of 2^-128 up to below 2^127 with
// no infinities, no NaN, no signed zero and no gradual underflow.
//
// A value is kept as a float. Where both operands and the result lie in float's normal range, a
// float operation gives exactly the correctly rounded result, so the four operations run as plain
// float operations with a range test beside them. Everything else is done in double, which holds
// the exact result of + - * / rounded to more than twice 24 bits plus two, so rounding it again
// to 24 bits by hand gives the correctly rounded result. That covers the range ends and the
// magnitudes from 2^-128 up to 2^-126, which keep all 24 bits here where float would make them
// subnormal: such a value is kept beside a NaN, so that every float operation on it gives a NaN,
// fails the range test and takes the careful path.

#include <bit>
#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <limits>

namespace lendscan {

// The fast path relies on float operations rounding to float, not to a wider format.
static_assert(FLT_EVAL_METHOD == 0 && std::numeric_limits<float>::is_iec559);

class Single {
 public:
  constexpr Single() noexcept = default;
  // A whole number that needs at most 24 bits: exact.
  constexpr explicit Single(int whole) noexcept : value_(static_cast<float>(whole)) {}

  // The nearest Single to an exact value: ties to even; kOverflow from 2^127 up; 0 below 2^-128.
  static Single from_double(double exact) {
    // Strictly above 2^-126 the value is in float's normal range, where the cast rounds it to 24
    // bits; strictly below the midpoint of the largest magnitude and 2^127 it rounds below 2^127.
    // The midpoint itself rounds to 2^127 (ties to even), and beyond float's range the cast is
    // not even defined, so those take the careful path.
    const double magnitude = std::fabs(exact);
    if (magnitude > 0x1p-126 && magnitude < 0x1.ffffffp126) [[likely]] {
      return Single(static_cast<float>(exact));
    }
    if (exact == 0) return Single();  // common enough (a zero tax or points) to stay inline
    return near_range_ends(exact);
  }

  // The value, exactly.
  constexpr double to_double() const noexcept {
    return is_low() ? static_cast<double>(low_) * 0x1p-64 : static_cast<double>(value_);
  }
  constexpr bool is_zero() const noexcept { return value_ == 0; }
  constexpr bool is_negative() const noexcept { return value_ < 0 || low_ < 0; }

  // Each rounds once and throws RunFailure: kOverflow, or kDivisionByZero for a zero divisor.
  friend Single operator+(Single a, Single b) {
    return operate(a, b, [](auto x, auto y) { return x + y; });
  }
  friend Single operator-(Single a, Single b) {
    return operate(a, b, [](auto x, auto y) { return x - y; });
  }
  friend Single operator*(Single a, Single b) {
    return operate(a, b, [](auto x, auto y) { return x * y; });
  }
  friend Single operator/(Single a, Single b) {
    // The divisor is tested first: 0 / 0 is a division by zero, not a zero. Zero has one form
    // only, all bits clear, so the test is on the bits.
    if (std::bit_cast<std::uint32_t>(b.value_) == 0) [[unlikely]]
      raise_division_by_zero();
    return operate(a, b, [](auto x, auto y) { return x / y; });
  }
  Single& operator+=(Single b) { return *this = *this + b; }
  Single& operator-=(Single b) { return *this = *this - b; }
  Single& operator*=(Single b) { return *this = *this * b; }
  Single& operator/=(Single b) { return *this = *this / b; }

  // Exact; 0 - 0 is +0, so zero keeps no sign.
  constexpr Single operator-() const noexcept {
    return is_low() ? Single(kLowMark, 0.0f - low_) : Single(0.0f - value_);
  }

  // Exact comparisons; zero has no sign. Every value has exactly one form, so equal values have
  // equal bits.
  friend constexpr bool operator==(Single a, Single b) noexcept {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  }
  friend constexpr std::partial_ordering operator<=>(Single a, Single b) noexcept {
    return a.to_double() <=> b.to_double();
  }

 private:
  static constexpr float kLowMark = std::numeric_limits<float>::quiet_NaN();

  constexpr explicit Single(float value) noexcept : value_(value) {}
  constexpr Single(float value, float low) noexcept : value_(value), low_(low) {}
  constexpr bool is_low() const noexcept { return value_ != value_; }  // the mark is a NaN

  // One operation: in float where the result is in float's normal range (or is a float zero,
  // which only an exact result below 2^-149 gives), otherwise in double and rounded by hand.
  template <typename Operation>
  static Single operate(Single a, Single b, Operation operation) {
    const float result = operation(a.value_, b.value_);  // a NaN when an operand is low
    if (in_float_range(result)) [[likely]]
      return Single(result);
    if (result == 0) return Single();  // no negative zero
    return from_double(operation(a.to_double(), b.to_double()));
  }

  // Whether a float result is the correctly rounded one here: a magnitude strictly above 2^-126
  // (exactly 2^-126 may be float's rounding of a value that here keeps more bits) and below
  // 2^127. A NaN, an infinity and zero fail. One unsigned comparison on the bits with the sign
  // shifted out: this test stands beside every operation.
  static constexpr bool in_float_range(float x) noexcept {
    constexpr std::uint32_t kLowest = 0x00800001;  // the float just above 2^-126
    constexpr std::uint32_t kLimit = 0x7F000000;   // 2^127
    const std::uint32_t magnitude_twice = std::bit_cast<std::uint32_t>(x) << 1;
    return magnitude_twice - (kLowest << 1) < (kLimit - kLowest) << 1;
  }

  // The careful rounding: by hand, ties to even; kOverflow from 2^127 up, 0 below 2^-128.
  static Single near_range_ends(double exact);
  [[noreturn]] static void raise_division_by_zero();
  friend Single power(Single x, Single y);
  // x^n, every product rounded and range-checked.
  static Single whole_power(Single x, std::uint32_t n);
  // x^n in plain float for a base in float's normal range; false when the result leaves it.
  static bool whole_power_in_float(float x, std::uint32_t n, Single& result);
  // The power algorithm in full, for every case.
  static Single power_in_full(Single x, Single y);

  float value_ = 0;  // the value, or kLowMark for a magnitude below 2^-126; never -0
  float low_ = 0;    // beside kLowMark, the value times 2^64 (a normal float); otherwise 0
};

// Largest magnitude, (1 - 2^-24) * 2^127, and smallest, 2^-128.
inline constexpr double kMaxMagnitude = 1.7014117331926443e+38;
inline constexpr double kMinMagnitude = 2.938735877055719e-39;

// The products of x^n by right-to-left square and multiply, in plain float. Where the result lies
// in float's normal range, so did every product before it: for |x| > 1 the squares and the
// partial results only grow and none exceeds the result, for |x| < 1 they only shrink and none is
// below it (rounding keeps that order). So each product was the correctly rounded one.
inline bool Single::whole_power_in_float(float x, std::uint32_t n, Single& result) {
  float product = 1;
  float square = x;
  for (;;) {
    if (n & 1U) product *= square;
    n >>= 1U;
    if (n == 0) break;
    square *= square;
  }
  if (!in_float_range(product)) return false;
  result = Single(product);
  return true;
}

// x raised to y, every product rounded like the four operations. Whole exponents by square and
// multiply, x^-n as the one division 1 / x^n. kDivisionByZero for 0 to a negative power,
// kIllegalFunctionCall for a negative base with an exponent that is not whole.
inline Single power(Single x, Single y) {
  // The cost model's case inline: a whole exponent, |y| >= 1, on a base in float's normal range.
  const float magnitude = std::fabs(y.value_);  // a NaN for a low y fails every test
  if (magnitude >= 1 && magnitude < 65536 && !x.is_low() && x.value_ != 0) {
    const auto n = static_cast<std::uint32_t>(magnitude);
    Single q;
    if (static_cast<float>(n) == magnitude && Single::whole_power_in_float(x.value_, n, q)) {
      return y.value_ < 0 ? Single(1) / q : q;  // x^-n is the one division 1 / x^n
    }
  }
  return Single::power_in_full(x, y);
}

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
