// Single-precision arithmetic with the program's own range rules.
//
// Every operation is done in double and rounded once to 24 bits: for + - * / on 24-bit operands
// the double result carries more than twice the bits, so rounding it again gives the correctly
// rounded single result. The rounding is done by hand, not by a cast to float, because values
// from 2^-128 up to 2^-126 keep all 24 bits here, where float would make them subnormal.
#include "console/single.hpp"

#include <cmath>

#include "console/run_failure.hpp"

namespace lendscan {

namespace {

// The exact value rounded to a 24-bit significand, ties to even, then range-checked.
double round_to_single(double exact) {
  if (exact == 0) return 0;
  int exponent = 0;
  const double fraction = std::frexp(exact, &exponent);  // 0.5 <= |fraction| < 1
  const double significand = std::nearbyint(std::ldexp(fraction, 24));
  const double rounded = std::ldexp(significand, exponent - 24);
  const double magnitude = std::fabs(rounded);
  if (magnitude >= 0x1p127) throw RunFailure(FailureKind::kOverflow);
  if (magnitude < 0x1p-128) return 0;
  return rounded;
}

}  // namespace

Single Single::from_double(double exact) {
  return Single(round_to_single(exact), kExact);
}

Single operator+(Single a, Single b) {
  return Single::from_double(a.value_ + b.value_);
}
Single operator-(Single a, Single b) {
  return Single::from_double(a.value_ - b.value_);
}
Single operator*(Single a, Single b) {
  return Single::from_double(a.value_ * b.value_);
}
Single operator/(Single a, Single b) {
  if (b.value_ == 0) throw RunFailure(FailureKind::kDivisionByZero);
  return Single::from_double(a.value_ / b.value_);
}

}  // namespace lendscan
