// The rules that answers are held to: years and periods, tax brackets, the finishing answer.
#include "inputs/input_rules.hpp"

#include "inputs/loan_inputs.hpp"

namespace lendscan {

// Judges single answers without prompting or storing, so that callers choose the wording and
// whether to ask again.
static_assert(kMaxYears == 60, "the words of years_refusal name the bounds");

YearsCheck check_years(Single years) {
  // The first failing test decides: -2.5 is not positive rather than not whole.
  if (!(years > 0_s)) return YearsCheck::kNotPositive;
  if (floor_to_whole(years) != years) return YearsCheck::kNotWhole;
  if (years > Single(kMaxYears)) return YearsCheck::kAboveMaximum;
  return YearsCheck::kAccepted;
}

std::string_view years_refusal(YearsCheck check) {
  switch (check) {
    case YearsCheck::kAccepted:
      // Leaves the switch for the final return.
      break;
    case YearsCheck::kNotPositive:
    case YearsCheck::kAboveMaximum:
      return "is outside 1 to 60";
    case YearsCheck::kNotWhole:
      return "is not a whole number";
  }
  return "is accepted";
}

bool is_decimal_bracket(Single bracket) {
  // Zero must pass, since the tax dialog stores 0 for a skipped schedule.
  return !bracket.is_zero() && bracket < 1_s;
}

bool is_finish_answer(std::string_view answer) {
  return answer == "S" || answer == "s";
}

}  // namespace lendscan
