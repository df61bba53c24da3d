// Single-precision arithmetic: the careful rounding near the range ends, power and the
// conversions to whole numbers.
#include "console/single.hpp"

#include <cmath>
#include <cstdint>
#include <ostream>

#include "console/run_failure.hpp"

namespace lendscan {

Single Single::near_range_ends(double exact) {
  if (std::isnan(exact)) throw RunFailure(FailureKind::kIllegalFunctionCall);
  if (std::isinf(exact)) throw RunFailure(FailureKind::kOverflow);
  if (exact == 0) return Single();
  int exponent = 0;
  const double fraction = std::frexp(exact, &exponent);                 // 0.5 <= |fraction| < 1
  const double significand = std::nearbyint(std::ldexp(fraction, 24));  // ties to even
  const double rounded = std::ldexp(significand, exponent - 24);
  const double magnitude = std::fabs(rounded);
  if (magnitude >= 0x1p127) throw RunFailure(FailureKind::kOverflow);
  if (magnitude < 0x1p-128) return Single();  // no gradual underflow, and no negative zero
  if (magnitude < 0x1p-126) return Single(kLowMark, static_cast<float>(rounded * 0x1p64));
  return Single(static_cast<float>(rounded));
}

void Single::raise_division_by_zero() {
  throw RunFailure(FailureKind::kDivisionByZero);
}

namespace {

// The power algorithm's 1.
constexpr Single kOne = Single(1);

// x^n for a whole n, right to left: every product rounded and range-checked, and the square is
// not formed once the last bit of n is used, so x^1 never squares x.
Single checked_whole_power(Single x, std::uint32_t n) {
  Single result = kOne;
  Single square = x;
  for (;;) {
    if (n & 1U) result = square * result;
    n >>= 1U;
    if (n == 0) return result;
    square = square * square;
  }
}

// ln x rounded to single; kIllegalFunctionCall for x <= 0.
Single log_of(Single x) {
  if (x.to_double() <= 0) throw RunFailure(FailureKind::kIllegalFunctionCall);
  return Single::from_double(std::log(x.to_double()));
}

// e^x rounded to single; kOverflow when it leaves the range, 0 below it.
Single exp_of(Single x) {
  return Single::from_double(std::exp(x.to_double()));
}

}  // namespace

// x^n, every product rounded and range-checked: in plain float where that is exact, else one by
// one, so that the failure, or the low-range rounding, comes from the product that causes it.
Single Single::whole_power(Single x, std::uint32_t n) {
  Single result;
  if (!x.is_low() && whole_power_in_float(x.value_, n, result)) return result;
  return checked_whole_power(x, n);
}

Single Single::power_in_full(Single x, Single y) {
  if (y.is_zero()) return kOne;  // 0^0 too
  if (x.is_zero()) {
    if (y.is_negative()) throw RunFailure(FailureKind::kDivisionByZero);
    return Single();
  }
  const double exponent = y.to_double();
  const double magnitude = std::fabs(exponent);
  if (magnitude < 65536) {
    const auto n = static_cast<std::uint32_t>(magnitude);  // whole part of |y|
    if (n == magnitude) {
      // A whole exponent: P is 1, so x^-n is 1 / x^n and x^n is Q itself.
      const Single q = whole_power(x, n);
      return y.is_negative() ? kOne / q : q;
    }
    // The fractional part, with the sign of y; exact, as is every fractional part of a Single.
    const Single g = Single::from_double(exponent - std::trunc(exponent));
    const Single p = g.is_zero() ? kOne : exp_of(g * log_of(x));
    const Single q = whole_power(x, n);
    if (y.is_negative() && magnitude >= 1) return p / q;  // x^-n is the one division 1 / x^n
    return g.is_zero() ? q : q * p;
  }
  // Large exponents through the logarithm; a negative base needs a whole exponent below 2^24.
  const bool negative_base = x.is_negative();
  if (negative_base && (magnitude >= 0x1p24 || std::trunc(exponent) != exponent)) {
    throw RunFailure(FailureKind::kIllegalFunctionCall);
  }
  const Single result = exp_of(y * log_of(negative_base ? -x : x));
  const bool odd = std::fmod(magnitude, 2.0) == 1.0;
  return negative_base && odd ? -result : result;
}

std::int16_t round_to_whole(Single x) {
  const double whole = std::round(x.to_double());  // halves away from zero
  if (whole < -32768 || whole > 32767) throw RunFailure(FailureKind::kOverflow);
  return static_cast<std::int16_t>(whole);
}

Single floor_to_whole(Single x) {
  // The floor of a Single is a Single: large values are whole already, small ones need few bits.
  return Single::from_double(std::floor(x.to_double()));
}

std::ostream& operator<<(std::ostream& out, Single x) {
  const auto flags = out.flags();
  const auto precision = out.precision();
  out.precision(17);
  out << std::defaultfloat << x.to_double() << " (" << std::hexfloat << x.to_double() << ")";
  out.flags(flags);
  out.precision(precision);
  return out;
}

}  // namespace lendscan
