#pragma once
// The figures of one loan year that the exports write, in their column order and under their
// column names: the inputs in force that year, then the cost model's series.

#include <array>
#include <cstddef>
#include <string_view>

#include "exports/scenario_figures.hpp"

namespace lendscan {

// One figure: a schedule of the inputs or a series of the cost model (the other is null).
struct YearColumn {
  std::string_view name;
  YearSeries LoanInputs::*input = nullptr;
  YearSeries CostSeries::*series = nullptr;

  Single value(const ScenarioFigures& figures, std::size_t year) const {
    return input != nullptr ? (figures.inputs.*input)[year] : (figures.series.*series)[year];
  }
};

inline constexpr std::array<YearColumn, 19> kYearColumns = {{
    {"interest_rate", &LoanInputs::rate_pct},
    {"tax_bracket", &LoanInputs::tax_pct},
    {"points", &LoanInputs::points_pct},
    {"direct_cost", &LoanInputs::direct_cost},
    {"inflation_rate", &LoanInputs::inflation_pct},
    {"monthly_payment", nullptr, &CostSeries::monthly_payment},
    {"interest_paid", nullptr, &CostSeries::interest_paid},
    {"principal_paid", nullptr, &CostSeries::principal_paid},
    {"principal_left", nullptr, &CostSeries::principal_left},
    {"points_cost", nullptr, &CostSeries::points_cost},
    {"interest_and_points", nullptr, &CostSeries::interest_and_points},
    {"tax_deduction", nullptr, &CostSeries::tax_deduction},
    {"cash_flow", nullptr, &CostSeries::cash_flow},
    {"cash_flow_deflated", nullptr, &CostSeries::cash_flow_deflated},
    {"inflation_factor", nullptr, &CostSeries::inflation_factor},
    {"cum_net_cost", nullptr, &CostSeries::cum_net_cost},
    {"cum_net_cost_deflated", nullptr, &CostSeries::cum_net_cost_deflated},
    {"cum_cash_flow", nullptr, &CostSeries::cum_cash_flow},
    {"cum_cash_flow_deflated", nullptr, &CostSeries::cum_cash_flow_deflated},
}};

}  // namespace lendscan
