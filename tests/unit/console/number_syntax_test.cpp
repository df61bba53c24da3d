// The number syntax's exact rounding to a Single, at ties, at both ends of the range and for
// decimals that rounding through double would get wrong; and where a number ends.
#include "console/number_syntax.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace lendscan {
namespace {

// The exact decimal expansion of a double (every double has one of fewer than 800 digits; the
// values here need far fewer).
std::string exact_decimal(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.250e", value);
  return text;
}

// The expansion with more digits after its last one.
std::string exact_decimal(double value, const std::string& more_digits) {
  std::string text = exact_decimal(value);
  return text.insert(text.find('e'), more_digits);
}

struct RoundingCase {
  const char* what;
  std::string text;
  double expected;  // NAN: overflow
};

TEST(DecimalToSingle, RoundsTheExactValueOnceTiesToEven) {
  const double above_one = std::ldexp(1.0, -23);  // the step of the Singles just above 1
  const double max = std::ldexp(double{(1 << 24) - 1}, 103);
  const double min = std::ldexp(1.0, -128);
  const RoundingCase cases[] = {
      {"tie between 1 and its neighbour goes to the even 1", exact_decimal(1 + above_one / 2), 1},
      {"tie above an odd significand goes up to the even one", exact_decimal(1 + 3 * above_one / 2),
       1 + 2 * above_one},
      {"a hair above the tie goes up", exact_decimal(1 + above_one / 2, "1"), 1 + above_one},
      {"a hair above the tie, 400 digits on, still goes up",
       exact_decimal(1 + above_one / 2, std::string(400, '0') + "1"), 1 + above_one},
      // Through double this text first becomes the tie itself and then rounds down to 1.
      {"the tie plus 10^-33 is not read as the tie", "1.000000059604644775390625000000001",
       1 + above_one},
      {"a hair below the tie goes down", "1.000000059604644775390624999999999", 1},
      {"0.1", "0.1", static_cast<double>(0.1f)},
      {"the largest value", exact_decimal(max), max},
      {"the tie above the largest value rounds to 2^127 and overflows",
       exact_decimal(max + std::ldexp(1.0, 102)), NAN},
      {"just below that tie stays the largest value", "170141178389866830818769697729071284223",
       max},
      {"2^-128 is the smallest value", exact_decimal(min), min},
      {"values from 2^-128 keep all 24 bits", exact_decimal(min * (2 - above_one)),
       min * (2 - above_one)},
      {"the tie below 2^-128 rounds up to it", exact_decimal(min * (1 - above_one / 4)), min},
      {"below that tie is below 2^-128 and becomes 0",
       exact_decimal(min * (1 - above_one / 4) - std::ldexp(1.0, -170)), 0},
      {"far below the range is 0", "1e-45", 0},
      {"all zeros is 0 whatever the exponent", "0.000e999999", 0},
      {"a negative value rounds like its magnitude", "-" + exact_decimal(1 + 3 * above_one / 2),
       -(1 + 2 * above_one)},
      // Ties with few digits: the Singles from 2^23 on are whole, from 2^24 on even.
      {"a short tie goes to the even whole number", "8388608.5", 8388608},
      {"a short tie above an odd one goes up", "8388609.5", 8388610},
      {"eighteen digits a hair above the tie go up", "8388608.5000000001", 8388609},
      {"eighteen digits a hair below the tie go down", "8388608.4999999999", 8388608},
      {"a whole tie goes to the even one", "16777217", 16777216},
      {"a whole tie in the exponent form", "1.6777219E7", 16777220},
      {"a twentieth digit past the tie goes up", "16777217.000000000001", 16777218},
  };
  for (const auto& c : cases) {
    const ScannedNumber number = scan_number(c.text);
    EXPECT_EQ(number.end, c.text.size()) << c.what;
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(number.overflow) << c.what;
    } else {
      EXPECT_FALSE(number.overflow) << c.what;
      EXPECT_EQ(number.value.to_double(), c.expected) << c.what << ": " << c.text;
    }
  }
}

TEST(DecimalToSingle, EveryFloatComesBackFromItsNineDigitForm) {
  // Nine significant digits name one float; walk the significands and exponents across the
  // range where the program's Singles and float agree.
  for (int exponent = -126; exponent < 127; exponent += 7) {
    for (std::uint32_t significand = (1u << 23); significand < (1u << 24); significand += 104729) {
      const double value = std::ldexp(static_cast<double>(significand), exponent - 23);
      char text[40];
      std::snprintf(text, sizeof text, "%.8e", value);
      const ScannedNumber number = scan_number(text);
      ASSERT_FALSE(number.overflow) << text;
      ASSERT_EQ(number.value.to_double(), value) << text;
    }
  }
}

TEST(DecimalToSingle, AgreesWithTheCLibrarysCorrectRounding) {
  // Random decimals of 1 to 24 digits from about 10^-37 to 10^39, where Singles are the floats
  // up to 2^127, from where they overflow: the C library reads them exactly rounded, ties to
  // even. Typed answers have few digits and small exponents; the others are read another way,
  // and both are here.
  std::mt19937 random(20261222);
  for (int i = 0; i < 50000; ++i) {
    const int count = std::uniform_int_distribution(1, 24)(random);
    std::string digits(static_cast<std::size_t>(count), '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    digits.front() = static_cast<char>('1' + random() % 9);
    const int exponent = std::uniform_int_distribution(-36 - count, 39 - count)(random);
    const std::string text = digits + "E" + std::to_string(exponent);
    const auto value = decimal_to_single(false, digits, exponent);
    const double expected = std::strtof(text.c_str(), nullptr);
    if (expected >= 0x1p127) {
      ASSERT_FALSE(value.has_value()) << text;
    } else {
      ASSERT_TRUE(value.has_value()) << text;
      ASSERT_EQ(value->to_double(), expected) << text;
    }
  }
}

TEST(ScanNumber, StopsAtTheFirstCharacterThatDoesNotFit) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"12abc", 2}, {"  1 2 ,3", 5}, {"1.2.3", 3},  {"1E3%", 3}, {"-&H10", 1}, {"12.5% ", 5},
      {"&H1G", 3},  {"$5", 0},       {"1e+ 5x", 5}, {"", 0},     {"&o78", 3},  {"\t7\n", 2},
  };
  for (const auto& [text, end] : cases) EXPECT_EQ(scan_number(text).end, end) << text;
}

}  // namespace
}  // namespace lendscan
