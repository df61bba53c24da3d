#pragma once
// The settings viewer: one input at a time, the period, the principal or one year schedule
// listed in up to three columns of 20 years, limited to the years of the loan.

#include <string_view>

#include "console/console.hpp"
#include "inputs/loan_inputs.hpp"

namespace lendscan {

// The picture of a year cell: a blank, two digits, five blanks.
inline constexpr std::string_view kYearTemplate = " ##     ";

// Asks for a letter A to G (other keys are ignored), shows that input, pauses and returns.
void show_settings(Console& console, const LoanInputs& inputs);

// The column heading, the rows of years 1 to `period_years` of `view_values`, each value through
// `value_template`, and the pause.
void list_year_values(Console& console, const YearSeries& view_values,
                      std::string_view value_template, Single period_years);

}  // namespace lendscan
