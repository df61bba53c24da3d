#pragma once
// The rules that answers are held to, as pure functions: the dialogs and the scenario files judge
// every value by these, so a file and the keyboard can never disagree.

#include <cstddef>
#include <string_view>

#include "console/single.hpp"

namespace lendscan {

// How a number of years (the period, or a year of a schedule) stands against the rule that it is
// a whole number from 1 to kMaxYears. The tests run in this order: 61.5 is not whole.
enum class YearsCheck { kAccepted, kNotPositive, kNotWhole, kAboveMaximum };
YearsCheck check_years(Single years);

// What a refused number of years is, in words that follow the value: "is outside 1 to 60".
std::string_view years_refusal(YearsCheck check);

// A non-zero tax bracket below 1, every negative one included: a bracket typed as a fraction
// (0.25 for 25 %), which the tax dialog refuses.
bool is_decimal_bracket(Single bracket);

// The answer S or s, which finishes a list of years and skips the tax and inflation schedules.
bool is_finish_answer(std::string_view answer);

// The longest printer title.
inline constexpr std::size_t kMaxTitleLength = 40;

}  // namespace lendscan
