// The shortest decimal that reads back to a value, and its written form.
//
// In float's normal range the number syntax rounds a decimal exactly as a float parse does (to the
// nearest 24-bit significand, ties to even), so the standard library's shortest float digits are
// the shortest here too. Below that range this program keeps all 24 bits where float has fewer,
// so there the digits are searched: for each count of digits, the nearest decimal with that many
// and its neighbour on the far side of the value. Every answer is checked by reading it back.
#include "console/shortest_decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "console/number_syntax.hpp"

namespace lendscan {

namespace {

// |value| = significand * 10^exponent
struct Decimal {
  std::uint64_t significand = 0;
  int exponent = 0;
};

// Enough digits for every value with a 24-bit significand.
constexpr int kMostDigits = 9;

bool reads_back(Decimal d, Single value) {
  const auto read =
      decimal_to_single(value.is_negative(), std::to_string(d.significand), d.exponent);
  return read && *read == value;
}

// The digits and exponent of a scientific text "d.ddde-XX" as to_chars writes it.
Decimal from_scientific(std::string_view text) {
  Decimal d;
  const auto e = text.find('e');
  int fraction_digits = 0;
  bool after_point = false;
  for (const char c : text.substr(0, e)) {
    if (c == '.') {
      after_point = true;
    } else if (c >= '0' && c <= '9') {
      d.significand = d.significand * 10 + static_cast<std::uint64_t>(c - '0');
      if (after_point) ++fraction_digits;
    }
  }
  int power = 0;
  const auto exponent_text = text.substr(e + 1);
  std::from_chars(exponent_text.data() + (exponent_text[0] == '+' ? 1 : 0),
                  exponent_text.data() + exponent_text.size(), power);
  d.exponent = power - fraction_digits;
  return d;
}

// The nearest decimal of `digits` significant digits to a value, exactly rounded.
Decimal nearest_with_digits(double magnitude, int digits) {
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, digits - 1);
  return from_scientific(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

Decimal shortest_digits(Single value) {
  const double magnitude = std::fabs(value.to_double());
  if (magnitude > 0x1p-126) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, static_cast<float>(magnitude),
                                       std::chars_format::scientific);
    const Decimal d =
        from_scientific(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
    if (reads_back(d, value)) return d;
  }
  for (int digits = 1;; ++digits) {
    const Decimal nearest = nearest_with_digits(magnitude, digits);
    if (reads_back(nearest, value)) return nearest;
    // The nearest may lie outside the narrower half of the rounding interval while its
    // neighbour on the other side lies inside the wider half (the halves differ at a power of 2).
    for (const int step : {1, -1}) {
      const Decimal other{nearest.significand + static_cast<std::uint64_t>(step), nearest.exponent};
      if (reads_back(other, value)) return other;
    }
    if (digits == kMostDigits) return nearest;  // nine digits always read back: the loop ends
  }
}

// Plain digits from 10^-4 up to below 10^16, as %g would choose, but with room for every whole
// number a 64-bit TOML integer holds.
constexpr int kLowestPlain = -5;
constexpr int kHighestPlain = 16;

}  // namespace

std::string shortest_decimal(Single value) {
  if (value.is_zero()) return "0";
  Decimal d = shortest_digits(value);
  while (d.significand % 10 == 0) {
    d.significand /= 10;
    ++d.exponent;
  }
  const std::string digits = std::to_string(d.significand);
  const int count = static_cast<int>(digits.size());
  const int leading = count - 1 + d.exponent;  // the power of ten of the first digit

  std::string text = value.is_negative() ? "-" : "";
  if (leading > kLowestPlain && leading < kHighestPlain) {
    if (d.exponent >= 0)
      return text + digits + std::string(static_cast<std::size_t>(d.exponent), '0');
    const int before_point = count + d.exponent;
    if (before_point > 0) {
      return text + digits.substr(0, static_cast<std::size_t>(before_point)) + "." +
             digits.substr(static_cast<std::size_t>(before_point));
    }
    return text + "0." + std::string(static_cast<std::size_t>(-before_point), '0') + digits;
  }
  text += digits.substr(0, 1);
  if (count > 1) text += "." + digits.substr(1);
  const int power = std::abs(leading);
  text += leading < 0 ? "e-" : "e+";
  if (power < 10) text += '0';
  return text + std::to_string(power);
}

}  // namespace lendscan
