#pragma once
// The seven input dialogs that fill the loan inputs, A to G, and the year prompt that the five
// schedule dialogs share. Each writes downwards from the cursor and runs to its end.

#include <optional>

#include "console/console.hpp"
#include "console/single.hpp"
#include "inputs/loan_inputs.hpp"

namespace lendscan {

// A: the amortization period, a whole number of years from 1 to kMaxYears.
void enter_period(Console& console, LoanInputs& inputs);
// B: the loan principal, stored as typed.
void enter_principal(Console& console, LoanInputs& inputs);
// C: the interest-rate schedule, a first-year rate and changes by year.
void enter_rates(Console& console, LoanInputs& inputs);
// D: the tax-bracket schedule, which may be skipped; non-zero brackets below 1 are refused.
void enter_tax(Console& console, LoanInputs& inputs);
// E: the points by year; 0 in every year without an entry.
void enter_points(Console& console, LoanInputs& inputs);
// F: the direct costs by year; 0 in every year without an entry.
void enter_direct_costs(Console& console, LoanInputs& inputs);
// G: the inflation schedule, which may be skipped.
void enter_inflation(Console& console, LoanInputs& inputs);

// "Year--> " until the answer is S or s (nothing) or a whole year from 1 to kMaxYears.
std::optional<Single> ask_year(Console& console);

}  // namespace lendscan
