#pragma once
// Every number the program shows: the plain number form and picture templates.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/output_target.hpp"
#include "console/single.hpp"

namespace lendscan {

inline constexpr int kPlainDigits = 7;
inline constexpr int kMaxFieldPositions = 24;

// The decimal form of a value: |value| = digits * 10^exponent.
struct DecimalDigits {
  std::string digits = "0";  // no leading zeros; "0" for zero
  int exponent = 0;
  bool negative = false;
  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// One numeric field of a picture template.
struct PictureField {
  int int_positions = 0;  // "$$" counts two, every "#" and "," one
  bool has_point = false;
  int decimals = 0;
  bool dollar = false;
  bool comma = false;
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

// The plain number form without its trailing blank: " 60", "-3.5", " 1E+07".
std::string format_plain(Single value);
// The plain form and one blank, kept whole on one line.
void write_number(OutputTarget& target, Single value, bool ends_line);

// The characters one value yields in one field (the "%" forms when it does not fit).
std::string format_field(Single value, const PictureField& field);
// One statement: the values through the template, which is used again from its start for each
// value that finds no field left. Throws kIllegalFunctionCall for a template without a field or
// with a field of more than kMaxFieldPositions positions.
void write_picture(OutputTarget& target, std::string_view picture,
                   std::initializer_list<Single> values, bool ends_line);

}  // namespace lendscan
