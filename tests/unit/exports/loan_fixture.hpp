#pragma once
// Scenarios for the export and comparison tests: loan inputs as the dialogs leave them.

#include <utility>
#include <vector>

#include "inputs/loan_inputs.hpp"

namespace lendscan::testing {

using Entries = std::vector<std::pair<int, double>>;

// Rate-like schedules are filled forward from their entries, amounts are zero outside theirs; a
// tax or inflation schedule without entries is skipped (0 in every year).
struct Loan {
  int years = 30;
  double principal = 200000;
  Entries rate = {{1, 7}};
  Entries tax = {};
  Entries points = {};
  Entries direct = {};
  Entries inflation = {};

  LoanInputs inputs() const {
    LoanInputs in;
    set_period(in, Single(years));
    in.principal = Single::from_double(principal);
    fill(in.rate_pct, kUnsetValue, rate);
    fill(in.tax_pct, kUnsetValue, tax.empty() ? Entries{{1, 0}} : tax);
    fill(in.points_pct, Single(), points);
    fill(in.direct_cost, Single(), direct);
    fill(in.inflation_pct, kUnsetValue, inflation.empty() ? Entries{{1, 0}} : inflation);
    fill_forward(in.rate_pct);
    fill_forward(in.tax_pct);
    fill_forward(in.inflation_pct);
    return in;
  }

 private:
  static void fill(YearSeries& schedule, Single start, const Entries& entries) {
    reset_schedule(schedule, start);
    for (const auto& [year, value] : entries) {
      store_entry(schedule, Single(year), Single::from_double(value));
    }
  }
};

}  // namespace lendscan::testing
