// Shortest decimals: each reads back by the number syntax to the identical value, is a number in
// TOML and JSON, and has no more digits than it needs.
#include "console/shortest_decimal.hpp"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <regex>
#include <string>

#include "console/number_syntax.hpp"

namespace lendscan {
namespace {

// A Single from its 24-bit significand and binary exponent: |value| = significand * 2^exponent.
Single make_single(bool negative, std::uint32_t significand, int exponent) {
  const double magnitude = std::ldexp(static_cast<double>(significand), exponent);
  return Single::from_double(negative ? -magnitude : magnitude);
}

// The count of significant digits in a decimal text.
int significant_digits(const std::string& text) {
  const std::string mantissa = text.substr(0, text.find('e'));
  std::string digits;
  for (const char c : mantissa)
    if (c >= '0' && c <= '9') digits += c;
  const auto first = digits.find_first_not_of('0');
  const auto last = digits.find_last_not_of('0');
  return first == std::string::npos ? 0 : static_cast<int>(last - first + 1);
}

// The number syntax reads the text whole, to the value itself; TOML and JSON take it as a number.
void expect_reads_back(Single value) {
  const std::string text = shortest_decimal(value);
  SCOPED_TRACE(text);
  const ScannedNumber read = scan_number(text);
  EXPECT_FALSE(read.overflow);
  EXPECT_EQ(read.end, text.size());
  EXPECT_EQ(read.value, value) << value;
  static const std::regex kJsonNumber(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?)");
  EXPECT_TRUE(std::regex_match(text, kJsonNumber));
  const auto table = toml::parse("v = " + text);
  ASSERT_TRUE(table) << table.error().description();
  EXPECT_TRUE(table.table()["v"].is_number());
}

// No decimal with one digit fewer, however it is rounded, reads back to the value.
void expect_none_shorter(Single value) {
  const std::string text = shortest_decimal(value);
  const int digits = significant_digits(text);
  if (digits <= 1) return;
  const double magnitude = std::fabs(value.to_double());
  char shorter[40];
  const auto end = std::to_chars(shorter, shorter + sizeof shorter, magnitude,
                                 std::chars_format::scientific, digits - 2);
  std::string nearest(shorter, end.ptr);
  // The nearest decimal of that length and the next one on either side of it.
  const std::string mantissa = nearest.substr(0, nearest.find('e'));
  const std::string exponent = nearest.substr(nearest.find('e'));
  std::string whole;
  for (const char c : mantissa)
    if (c != '.') whole += c;
  const long long nearest_whole = std::stoll(whole);
  for (const long long candidate : {nearest_whole - 1, nearest_whole, nearest_whole + 1}) {
    const std::string other = std::to_string(candidate) + "e" +
                              std::to_string(std::stoi(exponent.substr(1)) - (digits - 2));
    EXPECT_NE(scan_number(other).value, value.is_negative() ? -value : value)
        << text << " could be " << other;
  }
}

TEST(ShortestDecimal, WritesTheUsualFormsOfTheFiles) {
  const struct {
    Single value;
    const char* text;
  } cases[] = {
      {Single(), "0"},
      {scan_number("6.5").value, "6.5"},
      {Single(250000), "250000"},
      {Single(-3000), "-3000"},
      {Single(1 << 24), "16777216"},
      {scan_number("999.99").value, "999.99"},
      {scan_number(".0125").value, "0.0125"},
      {scan_number("1E-4").value, "0.0001"},
      {scan_number("1E-5").value, "1e-05"},
      {scan_number("1.5D2").value, "150"},
      {scan_number("&H1F").value, "31"},
      {scan_number("123456789").value, "123456790"},
      {scan_number("1E15").value, "1000000000000000"},
      {scan_number("1E16").value, "1e+16"},
      {make_single(false, (1 << 24) - 1, 103), "1.7014117e+38"},
      {make_single(true, (1 << 24) - 1, 103), "-1.7014117e+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortest_decimal(c.value), c.text);
}

TEST(ShortestDecimal, ReadsBackAtTheEdgesOfTheRange) {
  for (const bool negative : {false, true}) {
    for (const std::uint32_t significand :
         {std::uint32_t{1} << 23, (std::uint32_t{1} << 23) + 1, (std::uint32_t{1} << 24) - 1}) {
      // The smallest magnitudes, where this program keeps 24 bits and float would not; the
      // neighbourhood of 2^-126, where the two meet; and the largest magnitudes.
      for (const int exponent : {-151, -150, -149, -148, -147, 80, 102, 103}) {
        const Single value = make_single(negative, significand, exponent);
        expect_reads_back(value);
        expect_none_shorter(value);
      }
    }
  }
}

TEST(ShortestDecimal, WholeNumbersUpTo2To24AreTheirOwnDigits) {
  std::mt19937 random(24);
  for (int whole = 0; whole <= 100000; ++whole)
    EXPECT_EQ(shortest_decimal(Single(whole)), std::to_string(whole));
  for (int i = 0; i < 20000; ++i) {
    const int whole = static_cast<int>(random() % (1U << 24)) + 1;
    EXPECT_EQ(shortest_decimal(Single(whole)), std::to_string(whole));
    EXPECT_EQ(shortest_decimal(Single(-whole)), "-" + std::to_string(whole));
  }
}

TEST(ShortestDecimal, RandomValuesReadBackWithTheFewestDigits) {
  std::mt19937 random(15);
  for (int i = 0; i < 40000; ++i) {
    const bool negative = (random() & 1) != 0;
    const std::uint32_t significand = (std::uint32_t{1} << 23) | (random() & 0x7FFFFF);
    const int exponent = static_cast<int>(random() % 255) - 151;  // 2^-128 up to below 2^127
    const Single value = make_single(negative, significand, exponent);
    expect_reads_back(value);
    if (std::fabs(value.to_double()) > 0x1p-126) {
      // Where float and this program round alike, float's own shortest has as many digits.
      char text[40];
      const auto end =
          std::to_chars(text, text + sizeof text, static_cast<float>(value.to_double()),
                        std::chars_format::scientific);
      EXPECT_EQ(significant_digits(shortest_decimal(value)),
                significant_digits(std::string(text, end.ptr)));
    } else {
      expect_none_shorter(value);
    }
  }
}

}  // namespace
}  // namespace lendscan
