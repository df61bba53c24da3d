// The rules answers are held to, which the dialogs and the scenario files share.
#include "inputs/input_rules.hpp"

#include <gtest/gtest.h>

#include "console/number_syntax.hpp"

namespace lendscan {
namespace {

// The cases also fix which refusal wins when two apply: 61.5 is both above the maximum and not
// whole, and is reported as not whole.
TEST(InputRules, YearsAreWholeNumbersFrom1To60) {
  const struct {
    const char* typed;
    YearsCheck check;
  } cases[] = {
      {"1", YearsCheck::kAccepted},        {"60", YearsCheck::kAccepted},
      {"30.0", YearsCheck::kAccepted},     {"0", YearsCheck::kNotPositive},
      {"-5", YearsCheck::kNotPositive},    {"12.5", YearsCheck::kNotWhole},
      {"61.5", YearsCheck::kNotWhole},     {"61", YearsCheck::kAboveMaximum},
      {"1E30", YearsCheck::kAboveMaximum},
  };
  // The text goes through scan_number, so the rule is tested on values as the number reader
  // delivers them.
  for (const auto& c : cases)
    EXPECT_EQ(check_years(scan_number(c.typed).value), c.check) << c.typed;
  EXPECT_EQ(years_refusal(YearsCheck::kAboveMaximum), "is outside 1 to 60");
  EXPECT_EQ(years_refusal(YearsCheck::kNotWhole), "is not a whole number");
}

// Negative numbers fall under the same rule, as -3 is below 1. Even 1E-30 is not treated as 0, so
// only an exact zero passes below 1.
TEST(InputRules, ABracketBelow1ButNot0IsADecimal) {
  for (const char* decimal : {"0.25", "-3", ".999999", "1E-30"})
    EXPECT_TRUE(is_decimal_bracket(scan_number(decimal).value)) << decimal;
  for (const char* whole : {"0", "1", "25", "1E30"})
    EXPECT_FALSE(is_decimal_bracket(scan_number(whole).value)) << whole;
}

// The answer is compared as a whole: a leading blank, a second S or a longer word does not finish.
TEST(InputRules, OnlyTheOneLetterSFinishes) {
  EXPECT_TRUE(is_finish_answer("S"));
  EXPECT_TRUE(is_finish_answer("s"));
  for (const char* other : {"", "Stop", " S", "SS", "5"})
    EXPECT_FALSE(is_finish_answer(other)) << other;
}

}  // namespace
}  // namespace lendscan
