#pragma once
// The derived year series of the cost model.

#include "inputs/loan_inputs.hpp"

namespace lendscan {

struct CostSeries {
  YearSeries monthly_payment{};
  YearSeries principal_left{};
  YearSeries principal_paid{};
  YearSeries interest_paid{};
  YearSeries points_cost{};
  YearSeries interest_and_points{};
  YearSeries tax_deduction{};
  YearSeries cash_flow{};
  YearSeries cash_flow_deflated{};
  YearSeries inflation_factor{};
  YearSeries cum_net_cost{};
  YearSeries cum_net_cost_deflated{};
  YearSeries cum_cash_flow{};
  YearSeries cum_cash_flow_deflated{};
};

// Fills years 1 to period_years of `series` from `inputs`. Throws RunFailure.
void compute_cost_series(const LoanInputs& inputs, CostSeries& series);

}  // namespace lendscan
