// The input dialogs A to G and the shared year prompt: their prompts, refusals and the fields
// each one writes.
#include "inputs/dialogs.hpp"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/line_input.hpp"
#include "console/number_format.hpp"
#include "console/output_target.hpp"
#include "console/run_failure.hpp"
#include "inputs/input_rules.hpp"

namespace lendscan {

namespace {

// A text answer that may be the one letter S or s: nothing for it, else the number at the start
// of the answer. A number beyond the range would end the run if it went on as a failure, so it
// is refused as a numeric answer is and the same prompt is asked again.
std::optional<Single> prompt_number_or_s(Console& console, std::string_view prompt) {
  for (;;) {
    const std::string answer = prompt_text(console, prompt, false);
    if (is_finish_answer(answer)) return std::nullopt;
    try {
      return text_to_number(answer);
    } catch (const RunFailure& failure) {
      if (failure.kind() != FailureKind::kOverflow) throw;
      write_lines(console.screen_target(), {"Overflow", "?Redo from start"});
    }
  }
}

// Year and value pairs until the year is S; each value goes into its year as typed.
void read_year_entries(Console& console, YearSeries& schedule, std::string_view value_prompt) {
  while (const auto year = ask_year(console)) {
    store_entry(schedule, *year, prompt_number(console, value_prompt, false));
  }
}

// The first tax bracket, asked until it is acceptable; false when the schedule is skipped.
bool ask_first_bracket(Console& console, YearSeries& tax) {
  for (;;) {
    write_line(console.screen_target(),
               "Enter your current INCOME TAX BRACKET %-age (example: 25% --> 25 )");
    const auto bracket =
        prompt_number_or_s(console, "Enter S to skip if you do not want tax calculations--> ");
    store_entry(tax, 1_s, bracket.value_or(0_s));
    if (!bracket) return false;
    if (!is_decimal_bracket(*bracket)) return true;
    write_lines(console.screen_target(), {"", "RE-ENTER AS NON-DECIMAL"});
  }
}

// The texts of a dialog whose entries count for their own year only: its opening lines and the
// prompt for each year's value.
struct PerYearDialog {
  std::array<std::string_view, 4> opening;
  std::string_view value_prompt;
};

constexpr PerYearDialog kPointsDialog = {
    {
        "Enter YEAR & Loan Interest 'POINTS' for any year that they",
        "are expected.  Example: 2.5% (2.5 'points') is entered as 2.5",
        "Enter S for year when finished.",
        "",
    },
    "Points--> ",
};

constexpr PerYearDialog kDirectCostsDialog = {
    {
        "",
        "Enter YEAR & NON-DEDUCTIBLE EXPENSES (direct costs) of loan",
        "(DOLLARS).  Enter S for YEAR when finished.",
        "",
    },
    "Direct Loan Costs-->  $",
};

// E and F: the schedule from 0, the opening lines, then year and value pairs until S.
void enter_per_year(Console& console, YearSeries& schedule, const PerYearDialog& dialog) {
  reset_schedule(schedule, 0_s);
  for (const std::string_view line : dialog.opening) write_line(console.screen_target(), line);
  read_year_entries(console, schedule, dialog.value_prompt);
  write_line(console.screen_target());
}

}  // namespace

void enter_period(Console& console, LoanInputs& inputs) {
  OutputTarget& screen = console.screen_target();
  for (;;) {
    const Single years =
        prompt_number(console, "Enter AMORTIZATION PERIOD (length) of loan in years", true);
    const YearsCheck check = check_years(years);
    if (check == YearsCheck::kNotPositive || check == YearsCheck::kNotWhole) {
      write_line(screen, "Year must be a positive integer . . . retry");
    } else if (check == YearsCheck::kAboveMaximum) {
      write_text(screen, "Maximum Entry =", false);
      write_number(screen, Single(kMaxYears), false);
      write_text(screen, "    Re-enter", true);
    } else {
      set_period(inputs, years);
      return;
    }
  }
}

void enter_principal(Console& console, LoanInputs& inputs) {
  write_line(console.screen_target());
  inputs.principal = prompt_number(console, "Enter LOAN PRINCIPAL  $", false);
}

void enter_rates(Console& console, LoanInputs& inputs) {
  reset_schedule(inputs.rate_pct, kUnsetValue);
  write_line(console.screen_target(), "Enter loan INTEREST RATE for first year");
  store_entry(inputs.rate_pct, 1_s,
              prompt_number(
                  console, "(For example, 11.5% would be entered as 11.5)  Enter here--> ", false));
  write_lines(console.screen_target(),
              {
                  "",
                  "If interest rate changes during loan period, enter the year",
                  "that the new rate starts at and the new rate.",
                  "*** NOTE:  FIRST YEAR OF LOAN IS YEAR 1. ***",
                  "To skip to next input, type S for YEAR",
                  "",
              });
  read_year_entries(console, inputs.rate_pct, "Interest Rate--> ");
  write_line(console.screen_target());
  fill_forward(inputs.rate_pct);
}

void enter_tax(Console& console, LoanInputs& inputs) {
  reset_schedule(inputs.tax_pct, kUnsetValue);
  if (ask_first_bracket(console, inputs.tax_pct)) {
    write_lines(console.screen_target(),
                {
                    "",
                    "If you think your tax bracket will change in the future, enter",
                    "the year and the new bracket.  Enter S for YEAR when finished.",
                    "",
                });
    while (const auto year = ask_year(console)) {
      // The year is asked once; its bracket until it is acceptable. A refused value stays only
      // until the next answer replaces it.
      for (;;) {
        const Single bracket = prompt_number(console, "Tax Bracket--> ", false);
        store_entry(inputs.tax_pct, *year, bracket);
        if (!is_decimal_bracket(bracket)) break;
        write_line(console.screen_target(), "Re-enter as non-decimal");
      }
    }
  }
  write_line(console.screen_target());
  fill_forward(inputs.tax_pct);
  write_line(console.screen_target());
}

void enter_points(Console& console, LoanInputs& inputs) {
  enter_per_year(console, inputs.points_pct, kPointsDialog);
}

void enter_direct_costs(Console& console, LoanInputs& inputs) {
  enter_per_year(console, inputs.direct_cost, kDirectCostsDialog);
}

void enter_inflation(Console& console, LoanInputs& inputs) {
  reset_schedule(inputs.inflation_pct, kUnsetValue);
  write_lines(console.screen_target(),
              {
                  "",
                  "Enter estimate of current INFLATION RATE to calculate the cost",
                  "of the loan in today's dollars.  Enter S to skip this feature",
                  "(Example: 6% inflation entered as 6)",
                  "",
              });
  const auto first = prompt_number_or_s(console, "Enter INFLATION estimate--> ");
  store_entry(inputs.inflation_pct, 1_s, first.value_or(0_s));
  if (first) {
    write_lines(console.screen_target(),
                {
                    "",
                    "If you think inflation will change in a future year or years",
                    "enter the YEAR and NEW RATE.  Enter S for year when finished.",
                    "",
                });
    read_year_entries(console, inputs.inflation_pct, "Inflation Rate--> ");
  }
  write_line(console.screen_target());
  fill_forward(inputs.inflation_pct);
}

std::optional<Single> ask_year(Console& console) {
  OutputTarget& screen = console.screen_target();
  for (;;) {
    const auto year = prompt_number_or_s(console, "Year--> ");
    if (!year) return std::nullopt;
    const YearsCheck check = check_years(*year);
    if (check == YearsCheck::kNotPositive || check == YearsCheck::kNotWhole) {
      write_line(screen, "Year must be a positive integer, try again");
    } else if (check == YearsCheck::kAboveMaximum) {
      write_text(screen, "Maximum Value =    ", false);
      write_number(screen, Single(kMaxYears), false);
      write_text(screen, "Re-enter", true);
    } else {
      return year;
    }
  }
}

}  // namespace lendscan
