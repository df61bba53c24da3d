#pragma once
// The decimal digits of a value, exactly rounded, their rounding to fewer digits, and the
// exponent text that the number forms end with.

#include <array>
#include <string>

#include "console/single.hpp"

namespace lendscan {

// The decimal form of a value: |value| = digits * 10^exponent.
struct DecimalDigits {
  std::string digits = "0";  // no leading zeros; "0" for zero
  int exponent = 0;
  bool negative = false;
  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// The 8 or 9 digits of the value, exactly rounded.
DecimalDigits decimal_digits(Single value);
// Rounded half up to k significant digits on the digit string; trailing zeros dropped.
DecimalDigits round_digits(DecimalDigits digits, int k);

// The exponent that ends the exponent forms, of the plain number and of a field's overflow:
// "E+07", "E-05". Two digits always do: no exponent those forms show reaches 100.
constexpr std::array<char, 4> exponent_text(int exponent) noexcept {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  return {'E', exponent < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 10),
          static_cast<char>('0' + magnitude % 10)};
}

}  // namespace lendscan
