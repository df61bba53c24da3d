#pragma once
// The number syntax of typed answers: blanks anywhere, a sign, digits with one decimal point, a
// type mark or an exponent, or a 16-bit "&H" / "&O" / "&" value; and the exact rounding of the
// number written to the nearest Single.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/single.hpp"

namespace lendscan {

// Blank, tab and line feed all count as spaces inside a number.
constexpr bool is_number_blank(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n';
}

// A number read from the start of a text.
struct ScannedNumber {
  Single value;           // 0 when the number overflows
  bool overflow = false;  // beyond the range, or a "&" value above 16 bits
  std::size_t end = 0;    // index of the first character that is not part of the number
};

// Reads the number at the start of `text`, blanks before it and inside it skipped. A text without
// digits reads as 0; reading stops at the first character that does not fit the syntax.
ScannedNumber scan_number(std::string_view text);

// How a numeric answer reads: one number with nothing but blanks after it fits; anything else
// after it does not fit; a number beyond the range overflows.
enum class AnswerFit { kFits, kRedo, kOverflow };
struct NumberAnswer {
  AnswerFit fit = AnswerFit::kFits;
  Single value;  // 0 unless it fits
};

// Reads a whole answer as a numeric prompt does. What follows the number is looked at first:
// "1E39x" does not fit, it does not overflow.
NumberAnswer read_number_answer(std::string_view answer);

// The nearest Single to (minus, when `negative`) `digits` x 10^`exponent`, rounded once from the
// exact value, ties to even; nothing when it is 2^127 or more after rounding; 0 below 2^-128.
// `digits` holds decimal digits only.
std::optional<Single> decimal_to_single(bool negative, std::string_view digits,
                                        std::int64_t exponent);

}  // namespace lendscan
