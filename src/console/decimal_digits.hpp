#pragma once
// The decimal digits of a value, exactly rounded, their rounding to fewer digits, and the
// exponent text that the number forms end with.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "console/single.hpp"

namespace lendscan {

// A value's decimal digits, held in place: a value has at most nine, and a report formats a
// thousand values.
class DigitString {
 public:
  static constexpr std::size_t kCapacity = 9;

  constexpr DigitString() noexcept = default;  // "0"
  // At most kCapacity digits (std::length_error otherwise, a defect of the caller).
  constexpr DigitString(std::string_view digits) : size_(static_cast<std::uint8_t>(digits.size())) {
    if (digits.size() > kCapacity) throw std::length_error("more digits than a value has");
    for (std::size_t i = 0; i < size_; ++i) digits_[i] = digits[i];
  }
  constexpr DigitString(const char* digits) : DigitString(std::string_view(digits)) {}

  constexpr std::size_t size() const noexcept { return size_; }
  constexpr char operator[](std::size_t i) const noexcept { return digits_[i]; }
  constexpr char& operator[](std::size_t i) noexcept { return digits_[i]; }
  constexpr std::string_view view() const noexcept { return {digits_.data(), size_}; }
  // Keeps the first `size` digits; never grows.
  constexpr void shorten(std::size_t size) noexcept { size_ = static_cast<std::uint8_t>(size); }
  // The digits of a whole number below 10^9, written in place.
  void assign_whole(std::uint32_t whole) noexcept;

  friend constexpr bool operator==(const DigitString& a, const DigitString& b) noexcept {
    return a.view() == b.view();
  }

 private:
  std::array<char, kCapacity> digits_{'0'};
  std::uint8_t size_ = 1;
};

// The decimal form of a value: |value| = digits * 10^exponent.
struct DecimalDigits {
  DigitString digits;  // no leading zeros; "0" for zero
  int exponent = 0;
  bool negative = false;
  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// The same digits as one whole number: |value| = digits * 10^exponent, exactly rounded; 0 for
// the value zero.
struct ScaledDigits {
  std::uint32_t digits = 0;
  int exponent = 0;
};

// The 8 or 9 digits of the value, exactly rounded.
DecimalDigits decimal_digits(Single value);
ScaledDigits scaled_digits(Single value);

// "00" to "99", for the digits of a whole number two at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the last two digits of `whole` so that they end just before `end`; returns their start.
inline char* write_pair_before(char* end, std::uint32_t whole) noexcept {
  const std::size_t pair = whole % 100;
  *--end = kDigitPairs[2 * pair + 1];
  *--end = kDigitPairs[2 * pair];
  return end;
}

// Writes the decimal digits of `whole` so that they end just before `end`; returns their start.
// Inline, as the picture fields write a few for every value.
inline char* write_digits_before(char* end, std::uint32_t whole) noexcept {
  for (; whole >= 100; whole /= 100) end = write_pair_before(end, whole);
  if (whole >= 10) return write_pair_before(end, whole);
  *--end = static_cast<char>('0' + whole);
  return end;
}

// The same with exactly `count` digits, zeros before them as needed; `whole` is below 10^count.
inline char* write_digits_before(char* end, std::uint32_t whole, int count) noexcept {
  for (; count >= 2; count -= 2, whole /= 100) end = write_pair_before(end, whole);
  if (count == 1) *--end = static_cast<char>('0' + whole % 10);
  return end;
}
// Rounds half up to k significant digits on the digit string; trailing zeros dropped.
void round_digits(DecimalDigits& digits, int k);

// The exponent that ends the exponent forms, of the plain number and of a field's overflow:
// "E+07", "E-05". Two digits always do: no exponent those forms show reaches 100.
constexpr std::array<char, 4> exponent_text(int exponent) noexcept {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  return {'E', exponent < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 10),
          static_cast<char>('0' + magnitude % 10)};
}

}  // namespace lendscan
