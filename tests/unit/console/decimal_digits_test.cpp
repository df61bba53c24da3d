// The decimal digits of a value, exactly rounded, and their rounding to fewer digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/decimal_digits.hpp"

namespace lendscan {

// "-123456775e-2" in failure messages.
void PrintTo(const DecimalDigits& d, std::ostream* os) {
  *os << (d.negative ? "-" : "") << d.digits.view() << "e" << d.exponent;
}

namespace {

Single single(double exact) {
  return Single::from_double(exact);
}

// The expected digits were derived independently with python3's fractions module: the exact
// binary value of the single, times the first power of ten m with 2^(p-1) * 10^m >= 2^24, rounded
// to the nearest whole number with ties to even.
struct DigitsCase {
  double value;  // exactly a single value
  const char* digits;
  int exponent;
};

void PrintTo(const DigitsCase& c, std::ostream* os) {
  *os << std::hexfloat << c.value;
}

class DecimalDigitsOf : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(DecimalDigitsOf, IsTheExactlyRoundedScaledValue) {
  const auto [value, digits, exponent] = GetParam();
  const DecimalDigits positive = decimal_digits(single(value));
  EXPECT_EQ(positive, (DecimalDigits{digits, exponent, false}));
  EXPECT_EQ(decimal_digits(single(-value)), (DecimalDigits{digits, exponent, true}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalDigitsOf,
    ::testing::Values(DigitsCase{60, "60000000", -6},
                      DigitsCase{0x1.2d687cp20, "123456775", -2},     // 1234567.8
                      DigitsCase{0x1.99999ap-5, "50000001", -9},      // 0.05
                      DigitsCase{0x1.99999ap-4, "100000001", -9},     // 0.1
                      DigitsCase{0x1.5666660p1, "26750000", -7},      // 2.675
                      DigitsCase{0x1.47ae14p-8, "49999999", -10},     // 0.005
                      DigitsCase{0x1.fffffep23, "167772150", -1},     // 2^24 - 1
                      DigitsCase{0x1.d6f346p26, "123456792", 0},      // 123456789
                      DigitsCase{0x1.d1a94ap39, "100000000", 4},      // 1E12, rounds up
                      DigitsCase{0x1p28, "26843546", 1},              // 268435456, a tie to even
                      DigitsCase{0x1p-9, "19531250", -10},            // exact
                      DigitsCase{0x1.79ca10p-67, "99999997", -28},    // 1E-20
                      DigitsCase{0x1p-122, "18807910", -44},          // beyond 128 bits
                      DigitsCase{0x1.b38fbap-127, "100000001", -46},  // 1E-38
                      DigitsCase{0x1p-128, "29387359", -46},          // the smallest magnitude
                      DigitsCase{0x1p126, "85070592", 30},            //
                      DigitsCase{0x1.fffffep126, "170141173", 30}));  // the largest magnitude

// An independent reference: the exact decimal expansion of M * 2^e, built digit by digit as a
// decimal string, then cut to the scaled whole number with ties to even.
std::string times_small(const std::string& number, int factor) {
  std::string out(number.size(), '0');
  int carry = 0;
  for (std::size_t i = number.size(); i-- > 0;) {
    const int v = (number[i] - '0') * factor + carry;
    out[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  for (; carry > 0; carry /= 10) out.insert(out.begin(), static_cast<char>('0' + carry % 10));
  return out;
}

DecimalDigits reference_digits(std::uint32_t significand, int e) {
  // |value| = digits * 10^exponent exactly: M * 2^e, or M * 5^-e * 10^e.
  std::string exact = std::to_string(significand);
  for (int i = 0; i < (e < 0 ? -e : e); ++i) exact = times_small(exact, e < 0 ? 5 : 2);
  const int exact_exponent = e < 0 ? e : 0;
  int p = 0;
  std::frexp(std::ldexp(static_cast<double>(significand), e), &p);
  const int m = static_cast<int>(std::ceil((25 - p) * std::log10(2.0L)));
  const int keep = static_cast<int>(exact.size()) + exact_exponent + m;  // digits left of the point
  std::string whole = exact.substr(0, static_cast<std::size_t>(std::max(keep, 0)));
  whole.append(static_cast<std::size_t>(std::max(keep - static_cast<int>(exact.size()), 0)), '0');
  const std::string dropped =
      keep < static_cast<int>(exact.size()) ? exact.substr(static_cast<std::size_t>(keep)) : "";
  const std::string half = dropped.empty() ? "" : "5" + std::string(dropped.size() - 1, '0');
  if (!dropped.empty() && (dropped > half || (dropped == half && (whole.back() - '0') % 2 == 1)))
    whole = std::to_string(std::stoull(whole) + 1);
  return {DigitString(whole), -m, false};
}

TEST(DecimalDigitsOf, AgreesWithTheExactExpansionAtEveryBinaryExponent) {
  for (const std::uint32_t significand : {0x800000u, 0xFFFFFFu, 0xABCDEFu, 0xC00001u, 0x9502F9u}) {
    for (int p = -127; p <= 127; ++p) {
      const int e = p - 24;
      const Single value = single(std::ldexp(static_cast<double>(significand), e));
      const DecimalDigits expected = reference_digits(significand, e);
      ASSERT_EQ(decimal_digits(value), expected) << significand << " * 2^" << e;
      const int length = static_cast<int>(expected.digits.size());
      EXPECT_TRUE(length == 8 || length == 9) << expected.digits.view();
    }
  }
}

TEST(DecimalDigitsOf, ZeroIsTheDigitZero) {
  EXPECT_EQ(decimal_digits(Single()), (DecimalDigits{"0", 0, false}));
}

TEST(WriteDigitsBefore, WritesTheDigitsOrExactlyTheCountAskedFor) {
  struct Case {
    std::uint32_t whole;
    int count;  // -1: as many as the number has
    const char* written;
  };
  for (const auto& [whole, count, written] :
       {Case{0, -1, "0"}, Case{7, -1, "7"}, Case{42, -1, "42"}, Case{100, -1, "100"},
        Case{999999999, -1, "999999999"}, Case{4294967295u, -1, "4294967295"}, Case{7, 3, "007"},
        Case{1234, 4, "1234"}, Case{5, 1, "5"}, Case{0, 2, "00"}, Case{42, 0, ""},
        Case{123456789, 12, "000123456789"}}) {
    char text[16];
    char* const end = text + sizeof text;
    char* first =
        count < 0 ? write_digits_before(end, whole) : write_digits_before(end, whole, count);
    EXPECT_EQ(std::string(first, end), written) << whole << " in " << count;
  }
}

struct RoundCase {
  DecimalDigits in;
  int k;
  DecimalDigits out;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << c.in.digits.view() << "e" << c.in.exponent << " to " << c.k;
}

class RoundDigits : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundDigits, RoundsHalfUpOnTheDigitString) {
  const auto& [in, k, out] = GetParam();
  DecimalDigits rounded = in;
  round_digits(rounded, k);
  EXPECT_EQ(rounded, out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundDigits,
    ::testing::Values(
        // Only the first dropped digit decides: 2.67499995 is held as 26750000 and goes up.
        RoundCase{{"26750000", -7}, 3, {"268", -2}}, RoundCase{{"49999999", -10}, 2, {"5", -3}},
        RoundCase{{"12344500", -2}, 5, {"12345", 1}}, RoundCase{{"12345499", -2}, 5, {"12345", 1}},
        RoundCase{{"99999950", -3}, 6, {"1", 5}},  // a carry out of the first digit
        RoundCase{{"60000000", -6}, 7, {"6", 1}},  // trailing zeros dropped
        RoundCase{{"1234", 0, true}, 9, {"1234", 0, true}},
        RoundCase{{"51", -4}, 0, {"1", -2}},  // k = 0: one unit of the next place up
        RoundCase{{"49", -4}, 0, {"0", 0}},
        RoundCase{{"51", -4, true}, -1, {"0", 0, true}},  // above the first digit: zero
        RoundCase{{"0", 0}, 3, {"0", 0}}));

}  // namespace
}  // namespace lendscan
