// The decimal digit string of a value, exactly rounded, and its rounding to fewer digits.
//
// A value is M * 2^e with a 24-bit whole M. Its 8 or 9 digits are S = M * 2^e * 10^m rounded to
// the nearest whole number, ties to even, with m the smallest power for which S >= 2^24. The
// product is formed exactly: as M * 5^m shifted by e + m bits when m >= 0, and as M * 2^(e+m)
// divided by 5^-m when m < 0. Up to m = 17 (magnitudes from 2^-32 up, every amount and rate in
// practice) M * 5^m fits in 64 bits; the widest case, the smallest magnitude 2^-128, needs
// M * 5^46, about 2^131, so the magnitudes below 2^-32 hold it in three 64-bit words.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "console/decimal_digits.hpp"

namespace lendscan {

namespace {

__extension__ typedef unsigned __int128 u128;

// The stored fraction of a double's significand, and the leading bit that is not stored.
constexpr std::uint64_t kDoubleHiddenBit = std::uint64_t{1} << 52;
constexpr std::uint64_t kDoubleFraction = kDoubleHiddenBit - 1;

// 5^0 to 5^46: enough for every power of ten that a value's digits need.
constexpr int kMaxPowerOfFive = 46;
constexpr std::array<u128, kMaxPowerOfFive + 1> kPowersOfFive = [] {
  std::array<u128, kMaxPowerOfFive + 1> powers{};
  u128 power = 1;
  for (auto& p : powers) {
    p = power;
    power *= 5;
  }
  return powers;
}();

// The smallest m with 10^m >= 2^q. floor(q * log10 2) is (q * 78913) >> 18 for |q| < 1650, and
// q * log10 2 is a whole number only for q = 0.
int power_of_ten_reaching(int q) {
  return q == 0 ? 0 : ((q * 78913) >> 18) + 1;
}

// M * 5^m below 2^64 for every 24-bit M: 5^17 * 2^24 is about 2^63.5.
constexpr int kMaxPowerOfFiveIn64Bits = 17;

// n / 2^shift rounded to the nearest whole number, ties to even; 1 <= shift < 64.
std::uint64_t shift_right_rounded(std::uint64_t n, int shift) {
  const std::uint64_t q = n >> shift;
  const std::uint64_t rest = n & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return q + (rest > half || (rest == half && (q & 1) != 0) ? 1 : 0);
}

// A whole number of up to 192 bits, low word first.
struct Wide {
  std::array<std::uint64_t, 3> words{};

  bool bit(int i) const { return (words[i / 64] >> (i % 64)) & 1; }
  // Any bit below position i set.
  bool any_below(int i) const {
    for (int w = 0; w < i / 64; ++w)
      if (words[w] != 0) return true;
    return i % 64 != 0 && (words[i / 64] << (64 - i % 64)) != 0;
  }
  // The 64 bits from position i up.
  std::uint64_t bits_from(int i) const {
    const int w = i / 64;
    const int b = i % 64;
    std::uint64_t out = words[w] >> b;
    if (b != 0 && w + 1 < 3) out |= words[w + 1] << (64 - b);
    return out;
  }
};

// M * 5^m, exactly.
Wide times_power_of_five(std::uint32_t significand, int m) {
  const u128 power = kPowersOfFive[m];
  const u128 low = static_cast<u128>(significand) * static_cast<std::uint64_t>(power);
  const u128 high = static_cast<u128>(significand) * static_cast<std::uint64_t>(power >> 64);
  const u128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
  Wide n;
  n.words[0] = static_cast<std::uint64_t>(low);
  n.words[1] = static_cast<std::uint64_t>(middle);
  n.words[2] = static_cast<std::uint64_t>(high >> 64) + static_cast<std::uint64_t>(middle >> 64);
  return n;
}

// n / 2^shift rounded to the nearest whole number, ties to even; shift >= 1.
std::uint64_t shift_right_rounded(const Wide& n, int shift) {
  std::uint64_t q = n.bits_from(shift);
  if (n.bit(shift - 1) && (n.any_below(shift - 1) || (q & 1) != 0)) ++q;
  return q;
}

// S for the magnitudes below 2^-32, whose M * 5^m needs more than 64 bits. Out of line, as is the
// case below, so that the common case around it needs no registers of theirs.
[[gnu::noinline]] std::uint64_t scaled_whole_small(std::uint32_t significand, int e, int m) {
  return shift_right_rounded(times_power_of_five(significand, m), -(e + m));
}

// S for the magnitudes from 2^28 up, where m < 0. Here e + m > 0 and the quotient fits easily;
// 5^-m is odd, so a remainder is never exactly half of it.
[[gnu::noinline]] std::uint64_t scaled_whole_large(std::uint32_t significand, int e, int m) {
  const u128 divisor = kPowersOfFive[-m];
  const u128 dividend = static_cast<u128>(significand) << (e + m);
  std::uint64_t q = static_cast<std::uint64_t>(dividend / divisor);
  if (2 * (dividend % divisor) > divisor) ++q;
  return q;
}

// S for a magnitude M * 2^e and a power m.
std::uint64_t scaled_whole(std::uint32_t significand, int e, int m) {
  if (m < 0) return scaled_whole_large(significand, e, m);
  if (m > kMaxPowerOfFiveIn64Bits) return scaled_whole_small(significand, e, m);
  const int shift = e + m;
  const std::uint64_t n = significand * static_cast<std::uint64_t>(kPowersOfFive[m]);
  return shift >= 0 ? n << shift : shift_right_rounded(n, -shift);
}

}  // namespace

void DigitString::assign_whole(std::uint32_t whole) noexcept {
  // Written at the end of a buffer, then moved to the front.
  std::array<char, kCapacity + 1> backwards;
  const char* first = write_digits_before(backwards.end(), whole);
  size_ = static_cast<std::uint8_t>(backwards.end() - first);
  std::copy(first, static_cast<const char*>(backwards.end()), digits_.begin());
}

ScaledDigits scaled_digits(Single value) {
  if (value.is_zero()) return {};
  // Every value is a normal double whose significand has at most 24 bits: its top 24 bits are
  // M, and its exponent gives p with 2^(p-1) <= |value| < 2^p.
  const auto bits = std::bit_cast<std::uint64_t>(value.to_double());
  const auto significand =
      static_cast<std::uint32_t>(((bits & kDoubleFraction) | kDoubleHiddenBit) >> 29);
  const int p = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  const int m = power_of_ten_reaching(25 - p);
  return {static_cast<std::uint32_t>(scaled_whole(significand, p - 24, m)), -m};
}

DecimalDigits decimal_digits(Single value) {
  DecimalDigits out;
  if (value.is_zero()) return out;
  const ScaledDigits s = scaled_digits(value);
  out.digits.assign_whole(s.digits);
  out.exponent = s.exponent;
  out.negative = value.is_negative();
  return out;
}

void round_digits(DecimalDigits& d, int k) {
  DigitString& digits = d.digits;
  if (digits == "0") return;
  if (k < 0) {  // the first dropped digit is a leading 0
    d = DecimalDigits{"0", 0, d.negative};
    return;
  }
  const auto kept = static_cast<std::size_t>(k);
  if (digits.size() > kept) {
    d.exponent += static_cast<int>(digits.size() - kept);
    const bool up = digits[kept] >= '5';
    digits.shorten(kept);
    if (up) {
      std::size_t i = kept;
      for (; i > 0 && digits[i - 1] == '9'; --i) digits[i - 1] = '0';
      if (i > 0) {
        ++digits[i - 1];
      } else {
        digits = "1";  // the carry ran out of the first digit: 10^k units of the last place
        d.exponent += k;
      }
    }
    if (digits.size() == 0) {
      d = DecimalDigits{"0", 0, d.negative};
      return;
    }
  }
  const std::size_t last = digits.view().find_last_not_of('0');
  d.exponent += static_cast<int>(digits.size() - 1 - last);
  digits.shorten(last + 1);
}

}  // namespace lendscan
