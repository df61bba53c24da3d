// Picture formatting of arbitrary values through every template of the program. Each 6-byte
// record of the input is one value (any 24-bit significand, any binary exponent in range, either
// sign, or zero) and one template. Properties checked:
// - the template's blanks stand before and after the field, for every value of a statement;
// - a value that fits yields exactly its field's width, blanks, sign and "$" before the digits,
//   commas between groups of three, and the digits of decimal_digits rounded to the field's last
//   decimal place;
// - a value fits exactly when its rounded digits, sign and "$" need no more than the field's
//   integer positions; otherwise it starts with "%", in the exponent form when it needs five or
//   more positions too many, whose digits are the value's rounded to the positions shown.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/decimal_digits.hpp"
#include "console/picture.hpp"
#include "support/check.hpp"
#include "support/string_target.hpp"

namespace lendscan {
namespace {

using testing::check;
using testing::StringTarget;

struct Template {
  std::string_view text;
  int lead;
  int trail;
  PictureField field;
};

constexpr std::string_view k38BlanksMoney = "                                      $$##,###,###.##";

// The program's templates: leading blanks, trailing blanks and the field of each.
constexpr std::array<Template, 22> kTemplates{{
    {"  $$###,###,###.##", 2, 0, {13, true, 2, true, true}},
    {"###", 0, 0, {3, false, 0, false, false}},
    {"      ##", 6, 0, {2, false, 0, false, false}},
    {"    ##.##", 4, 0, {2, true, 2, false, false}},
    {"  ##.###", 2, 0, {2, true, 3, false, false}},
    {"       #.## ", 7, 1, {1, true, 2, false, false}},
    {" $$###,###.##", 1, 0, {9, true, 2, true, true}},
    {"$$#,###.##", 0, 0, {7, true, 2, true, true}},
    {"$$###,###,###.##", 0, 0, {13, true, 2, true, true}},
    {k38BlanksMoney, 38, 0, {12, true, 2, true, true}},
    {"$$##,###,###.##", 0, 0, {12, true, 2, true, true}},
    {"$$#,###,###.## ", 0, 1, {11, true, 2, true, true}},
    {"  $$###,###,###.## ", 2, 1, {13, true, 2, true, true}},
    {"$$#,###,###.##", 0, 0, {11, true, 2, true, true}},
    {"$$##,###,###", 0, 0, {12, false, 0, true, true}},
    {"$$##,###,### ", 0, 1, {12, false, 0, true, true}},
    {"##", 0, 0, {2, false, 0, false, false}},
    {"##.###       ", 0, 7, {2, true, 3, false, false}},
    {"##.#         ", 0, 9, {2, true, 1, false, false}},
    {"##.##        ", 0, 8, {2, true, 2, false, false}},
    {"#####        ", 0, 8, {5, false, 0, false, false}},
    {" ##     ", 1, 5, {2, false, 0, false, false}},
}};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::string strip_leading_zeros(std::string digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// The value rounded to the field's last decimal place, as a whole number of those places.
std::string expected_places(Single value, int decimals) {
  const DecimalDigits d = decimal_digits(value);
  const int whole = static_cast<int>(d.digits.size()) + d.exponent;
  if (whole + decimals < 0) return "0";
  DecimalDigits r = d;
  round_digits(r, whole + decimals);
  if (r.digits == "0") return "0";
  return std::string(r.digits.view()) +
         std::string(static_cast<std::size_t>(r.exponent + decimals), '0');
}

// Positions the integer text of a whole number of `digits` digits takes.
int integer_length(int digits, bool comma) {
  return digits <= 0 ? 0 : digits + (comma ? (digits - 1) / 3 : 0);
}

// A field that fits: blanks, then "-" and "$", integer digits grouped by commas (or a lone "0",
// or nothing when no position is left for it), the point and the decimals.
void check_fitting(std::string_view text, Single value, const PictureField& f,
                   const std::string& places, int whole_digits) {
  const std::size_t width = static_cast<std::size_t>(f.int_positions) +
                            (f.has_point ? 1 + static_cast<std::size_t>(f.decimals) : 0);
  check(text.size() == width, "a value that fits takes the field's width");
  std::size_t i = text.find_first_not_of(' ');
  check(i != std::string_view::npos, "a field is not all blanks");
  if (value.is_negative()) check(text[i++] == '-', "the sign comes first");
  if (f.dollar) check(text[i++] == '$', "the dollar follows the sign");
  const std::size_t integer_end = static_cast<std::size_t>(f.int_positions);
  const std::size_t integer_start = i;
  std::string integer;
  for (; i < integer_end; ++i) {
    const bool comma_place = f.comma && (integer_end - i) % 4 == 0;
    check(comma_place ? text[i] == ',' && i > integer_start : is_digit(text[i]),
          "commas stand between groups of three digits");
    if (!comma_place) integer += text[i];
  }
  if (whole_digits > 0)
    check(static_cast<int>(integer.size()) == whole_digits && integer[0] != '0',
          "every whole digit is shown, the first not a zero");
  else
    check(integer.empty() || integer == "0", "below one, at most a lone zero");
  std::string decimals;
  if (f.has_point) {
    check(text[i++] == '.', "the point follows the whole digits");
    for (; i < text.size(); ++i) {
      check(is_digit(text[i]), "only digits follow the point");
      decimals += text[i];
    }
  }
  check(strip_leading_zeros(integer + decimals) == places, "the digits are the rounded value's");
}

// The exponent overflow form: "%", sign or blank, "$", P digits, decimals, "E+dd".
void check_exponent_form(std::string_view text, Single value, const PictureField& f) {
  int shown = std::max(f.int_positions - 1 - (f.dollar ? 1 : 0), 0);
  int k = shown + f.decimals;
  if (k <= 0) k = shown = 1;
  DecimalDigits r = decimal_digits(value);
  round_digits(r, k);
  std::string expected = "%";
  expected += value.is_negative() ? '-' : shown == 0 ? '0' : ' ';
  if (f.dollar) expected += '$';
  std::string mantissa = std::string(r.digits.view()) +
                         std::string(static_cast<std::size_t>(k) - r.digits.size(), '0');
  expected += mantissa.substr(0, static_cast<std::size_t>(shown));
  if (f.has_point) expected += "." + mantissa.substr(static_cast<std::size_t>(shown));
  const int exponent = static_cast<int>(r.digits.size()) + r.exponent - shown;
  expected += exponent < 0 ? "E-" : "E+";
  expected += static_cast<char>('0' + std::abs(exponent) / 10);
  expected += static_cast<char>('0' + std::abs(exponent) % 10);
  check(text == expected, "the exponent form shows the rounded digits and their exponent");
}

void check_one(Single value, const Template& t) {
  const PictureField& f = t.field;
  StringTarget once;
  write_picture(once, t.text, {value}, false);
  StringTarget twice;
  write_picture(twice, t.text, {value, value}, false);
  check(twice.text == once.text + once.text, "a second value uses the template again");
  check(once.text == std::string(static_cast<std::size_t>(t.lead), ' ') + format_field(value, f) +
                         std::string(static_cast<std::size_t>(t.trail), ' '),
        "the template's blanks stand around the field");
  const std::string_view text = std::string_view(once.text).substr(
      static_cast<std::size_t>(t.lead),
      once.text.size() - static_cast<std::size_t>(t.lead) - static_cast<std::size_t>(t.trail));

  const std::string places = expected_places(value, f.decimals);
  const int whole_digits = places == "0" ? 0 : static_cast<int>(places.size()) - f.decimals;
  const int need =
      (value.is_negative() ? 1 : 0) + (f.dollar ? 1 : 0) + integer_length(whole_digits, f.comma);
  if (need <= f.int_positions) return check_fitting(text, value, f, places, whole_digits);
  check(text[0] == '%', "a value that does not fit starts with %");
  if (need > f.int_positions + 4) return check_exponent_form(text, value, f);
  check(text.find('E') == std::string_view::npos, "a few positions too many is no exponent form");
  // The "%" form: no blanks, every position the value needs.
  const PictureField widened{need, f.has_point, f.decimals, f.dollar, f.comma};
  check_fitting(text.substr(1), value, widened, places, whole_digits);
}

}  // namespace
}  // namespace lendscan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lendscan;
  for (std::size_t at = 0; at + 6 <= size; at += 6) {
    const std::uint8_t* r = data + at;
    const Template& t = kTemplates[r[0] % kTemplates.size()];
    const std::uint32_t significand = 0x800000u | (static_cast<std::uint32_t>(r[1] & 0x7F) << 16) |
                                      (static_cast<std::uint32_t>(r[2]) << 8) | r[3];
    const int p = r[4] % 255 - 127;  // the value lies in [2^(p-1), 2^p): 2^-128 up to below 2^127
    double magnitude = std::ldexp(static_cast<double>(significand), p - 24);
    if (r[5] & 2) magnitude = 0;
    const Single value = Single::from_double((r[5] & 1) ? -magnitude : magnitude);
    check_one(value, t);
  }
  return 0;
}
