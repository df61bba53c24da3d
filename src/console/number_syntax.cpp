// The number syntax of typed answers and the exact decimal-to-Single rounding behind it.
//
// The digits are kept exactly and rounded once, with whole-number arithmetic on the exact
// fraction. Going through double first would round twice, which is wrong for inputs that lie just
// beside a point halfway between two Singles.
#include "console/number_syntax.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <string>
#include <vector>

namespace lendscan {

namespace {

// ---- exact whole numbers ------------------------------------------------------------------

// A natural number of any size, in 32-bit limbs, least significant first.
class Natural {
 public:
  explicit Natural(std::uint32_t value) {
    if (value != 0) limbs_.push_back(value);
  }

  // *this = *this * factor + addend
  void multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // *this = *this * 2^bits
  void shift_left(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (auto& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
  }

  // *this -= other; requires *this >= other.
  void subtract(const Natural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
      if (i < other.limbs_.size()) difference -= other.limbs_[i];
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  int bit_length() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + (32 - std::countl_zero(limbs_.back()));
  }

  bool is_zero() const { return limbs_.empty(); }

  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// 10^count
Natural power_of_ten(std::int64_t count) {
  Natural value(1);
  for (std::int64_t i = 0; i < count; ++i) value.multiply_add(10, 0);
  return value;
}

// ---- rounding -----------------------------------------------------------------------------

// A decimal that keeps this many significant digits, and one more that only says whether
// anything followed, rounds the same as the full one: every Single and every point halfway
// between two neighbours has fewer than 120 significant digits.
constexpr std::size_t kKeptDigits = 200;

// Decimal exponents that settle the result without any arithmetic: 10^39 is above 2^127, and a
// value below 10^-39 is below 2^-128 however it rounds.
constexpr std::int64_t kOverflowDigits = 39;
constexpr std::int64_t kUnderflowDigits = -39;

// The digits' exact fraction scaled by 2^scale to a whole quotient of 26 or 27 bits, and whether
// the division left a remainder.
struct ScaledQuotient {
  std::uint32_t quotient = 0;
  bool inexact_tail = false;
  int scale = 0;
};

// Whole numbers to 2^128.
__extension__ typedef unsigned __int128 u128;

int bit_length(u128 n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n));
}

// Typed answers have few digits and small exponents, and their fractions, scaled, fit 128 bits:
// a numerator below 10^38 and a denominator of at most 10^30, which the scale widens to 126 bits
// at most. Nothing for any other.
std::optional<ScaledQuotient> quotient_in_128_bits(std::string_view digits, std::int64_t exponent) {
  const auto count = static_cast<std::int64_t>(digits.size());
  if (exponent < -30 || count + std::max<std::int64_t>(exponent, 0) > 38) return std::nullopt;
  u128 numerator = 0;
  for (const char c : digits) numerator = numerator * 10 + static_cast<unsigned>(c - '0');
  u128 denominator = 1;
  for (std::int64_t i = 0; i < exponent; ++i) numerator *= 10;
  for (std::int64_t i = 0; i > exponent; --i) denominator *= 10;
  ScaledQuotient q;
  q.scale = 26 - (bit_length(numerator) - bit_length(denominator));
  if (q.scale >= 0) {
    numerator <<= q.scale;
  } else {
    denominator <<= -q.scale;
  }
  q.quotient = static_cast<std::uint32_t>(numerator / denominator);
  q.inexact_tail = numerator % denominator != 0;
  return q;
}

// The same for any digits and exponent, in numbers of any size.
ScaledQuotient quotient_in_full(std::string_view digits, std::int64_t exponent) {
  std::string kept(digits);
  if (kept.size() > kKeptDigits) {
    // The dropped digits end in a nonzero one, so they are never all zero.
    exponent += static_cast<std::int64_t>(kept.size() - kKeptDigits) - 1;
    kept.resize(kKeptDigits);
    kept.push_back('1');
  }
  Natural numerator(0);
  for (const char c : kept) numerator.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
  Natural denominator(1);
  if (exponent >= 0) {
    for (std::int64_t i = 0; i < exponent; ++i) numerator.multiply_add(10, 0);
  } else {
    denominator = power_of_ten(-exponent);
  }

  ScaledQuotient q;
  q.scale = 26 - (numerator.bit_length() - denominator.bit_length());
  if (q.scale >= 0) {
    numerator.shift_left(q.scale);
  } else {
    denominator.shift_left(-q.scale);
  }
  for (int bit = 27; bit >= 0; --bit) {
    Natural step = denominator;
    step.shift_left(bit);
    if (numerator >= step) {
      numerator.subtract(step);
      q.quotient |= std::uint32_t{1} << bit;
    }
  }
  q.inexact_tail = !numerator.is_zero();
  return q;
}

}  // namespace

std::optional<Single> decimal_to_single(bool negative, std::string_view digits,
                                        std::int64_t exponent) {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return Single();  // all zeros, whatever the exponent
  digits.remove_prefix(first);
  const auto last = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits = digits.substr(0, last + 1);

  const auto count = static_cast<std::int64_t>(digits.size());
  if (count - 1 + exponent >= kOverflowDigits) return std::nullopt;
  if (count + exponent <= kUnderflowDigits) return Single();

  const auto small = quotient_in_128_bits(digits, exponent);
  const ScaledQuotient q = small ? *small : quotient_in_full(digits, exponent);

  // Round the quotient to 24 bits, ties to even; the remainder breaks apparent ties.
  const int drop = std::bit_width(q.quotient) - 24;
  std::uint32_t significand = q.quotient >> drop;
  const std::uint32_t rest = q.quotient & ((std::uint32_t{1} << drop) - 1);
  const std::uint32_t half = std::uint32_t{1} << (drop - 1);
  if (rest > half || (rest == half && (q.inexact_tail || (significand & 1) != 0))) ++significand;
  int binary_exponent = drop - q.scale;
  if (significand == (std::uint32_t{1} << 24)) {
    significand >>= 1;
    ++binary_exponent;
  }
  // significand is in [2^23, 2^24): the value is at least 2^127 from binary exponent 104 on,
  // and below 2^-128 under binary exponent -151.
  if (binary_exponent >= 104) return std::nullopt;
  if (binary_exponent < -151) return Single();
  const double magnitude = std::ldexp(static_cast<double>(significand), binary_exponent);
  return Single::from_double(negative ? -magnitude : magnitude);
}

namespace {

// ---- reading the characters ---------------------------------------------------------------

// Walks the text, skipping blanks before every character it looks at.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The next character that is not a blank, upper-cased; 0 at the end.
  char peek() {
    while (pos_ < text_.size() && is_number_blank(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) return 0;
    const char c = text_[pos_];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // Takes the next character when it is one of `choices` and returns it (upper-cased); 0 when
  // it is not.
  char take_if(std::string_view choices) {
    const char c = peek();
    if (c == 0 || choices.find(c) == std::string_view::npos) return 0;
    end_ = ++pos_;
    return c;
  }
  // The index just past the last character taken.
  std::size_t end() const { return end_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kOctalDigits = "01234567";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::int64_t kExponentLimit = 1'000'000;  // far beyond any exponent that matters

// After the digits: a type mark, which is ignored, or an exponent "E" or "D" with an optional
// sign and digits. Returns the exponent, 0 when there is none or it has no digits.
std::int64_t read_suffix(Reader& in) {
  if (in.take_if("%#!") != 0) return 0;
  if (in.take_if("ED") == 0) return 0;
  const bool negative = in.take_if("+-") == '-';
  std::int64_t exponent = 0;
  while (const char c = in.take_if(kDecimalDigits)) {
    exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
  }
  return negative ? -exponent : exponent;
}

// "&H" and hexadecimal digits, or "&O" or "&" and octal digits, after the "&": 0 to 65535, or
// nothing when the digits write a larger value.
std::optional<std::int32_t> read_sixteen_bits(Reader& in) {
  std::string_view digits = kOctalDigits;
  int radix = 8;
  if (const char c = in.take_if("HO"); c == 'H') {
    digits = kHexDigits;
    radix = 16;
  }
  std::int32_t value = 0;
  bool too_large = false;
  while (const char c = in.take_if(digits)) {
    value = value * radix + static_cast<std::int32_t>(digits.find(c));
    if (value > 0xFFFF) {
      too_large = true;
      value = 0;
    }
  }
  if (too_large) return std::nullopt;
  return value;
}

}  // namespace

ScannedNumber scan_number(std::string_view text) {
  Reader in(text);
  ScannedNumber result;
  std::string digits;
  std::int64_t exponent = 0;
  bool negative = false;

  if (in.take_if("&") != 0) {
    // A sign before "&" is not part of this syntax: the sign is read, then "&" stops the number.
    const auto bits = read_sixteen_bits(in);
    if (!bits) result.overflow = true;
    const std::int32_t value = bits.value_or(0);
    const std::int32_t signed_value = value > 0x7FFF ? value - 0x10000 : value;
    negative = signed_value < 0;
    digits = std::to_string(negative ? -signed_value : signed_value);
  } else {
    negative = in.take_if("+-") == '-';
    bool point = false;
    for (;;) {
      if (const char c = in.take_if(kDecimalDigits)) {
        digits.push_back(c);
        if (point) --exponent;
      } else if (!point && in.take_if(".") != 0) {
        point = true;
      } else {
        break;
      }
      // A long run of leading zeros adds nothing; keep the buffer to what counts.
      if (digits == "0") digits.clear();
    }
  }
  exponent += read_suffix(in);
  result.end = in.end();
  if (result.overflow) return result;

  if (const auto value = decimal_to_single(negative, digits, exponent)) {
    result.value = *value;
  } else {
    result.overflow = true;
  }
  return result;
}

NumberAnswer read_number_answer(std::string_view answer) {
  const ScannedNumber number = scan_number(answer);
  for (const char c : answer.substr(number.end)) {
    if (!is_number_blank(c)) return {AnswerFit::kRedo, Single()};
  }
  if (number.overflow) return {AnswerFit::kOverflow, Single()};
  return {AnswerFit::kFits, number.value};
}

}  // namespace lendscan
