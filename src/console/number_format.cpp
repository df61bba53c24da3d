// The plain number form: seven significant digits, written without an exponent where that takes
// no more than seven digit places, and as a number item that stays whole on its line.
#include "console/number_format.hpp"

#include "console/decimal_digits.hpp"

namespace lendscan {

std::string format_plain(Single value) {
  DecimalDigits d = decimal_digits(value);
  round_digits(d, kPlainDigits);
  const std::string_view digits = d.digits.view();
  const int n = static_cast<int>(digits.size());
  const int x = d.exponent;
  const int integer_digits = n + x;
  std::string out(1, d.negative ? '-' : ' ');
  if (x >= -kPlainDigits && integer_digits <= kPlainDigits) {
    if (x >= 0) {
      out += digits;
      out.append(static_cast<std::size_t>(x), '0');
    } else if (integer_digits > 0) {
      out.append(digits, 0, static_cast<std::size_t>(integer_digits));
      out += '.';
      out.append(digits, static_cast<std::size_t>(integer_digits));
    } else {
      out += '.';  // no zero before the point
      out.append(static_cast<std::size_t>(-integer_digits), '0');
      out += digits;
    }
  } else {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    const auto exponent = exponent_text(integer_digits - 1);  // of the first digit
    out.append(exponent.data(), exponent.size());
  }
  return out;
}

void write_number(OutputTarget& target, Single value, bool ends_line) {
  // The trailing blank belongs to the item: it counts when the item is kept whole on the line.
  write_text(target, format_plain(value) + ' ', ends_line);
}

}  // namespace lendscan
