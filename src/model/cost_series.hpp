#pragma once
// The derived year series of the cost model and the computation that fills them.

#include <cstdint>

#include "inputs/loan_inputs.hpp"

namespace lendscan {

// The steps of the computation, each by the number a failure in it shows after the cost model's
// home ("Division by zero at address 0C01:0002" is the payment). The numbers are fixed, since a
// user may quote them: a new step takes a number of its own.
enum class CostStep : std::uint16_t {
  kStart = 1,          // the values carried from year to year
  kPayment = 2,        // the level monthly payment, when the rate changes
  kPrincipalLeft = 3,  // the balance at the end of the year
  kPrincipalPaid = 4,
  kInterestPaid = 5,
  kPointsCost = 6,
  kInterestAndPoints = 7,
  kTaxDeduction = 8,
  kNetCost = 9,
  kCashFlow = 10,
  kInflationFactor = 11,
  kCumCashFlow = 12,
  kCashFlowDeflated = 13,
  kCumCashFlowDeflated = 14,
  kCumNetCost = 15,
  kNetCostDeflated = 16,
  kCumNetCostDeflated = 17,
  kNextYear = 18,
};

// Element y belongs to loan year y. A computation writes elements 1 to period_years (and element 0
// of inflation_factor and of the four running sums); elements above the period keep what an
// earlier, longer computation left there.
struct CostSeries {
  YearSeries monthly_payment{};
  // Principal owed at the end of year y. The principal owed at the start of year 1 is the loan
  // principal itself, LoanInputs::principal; element 0 here is never written or read.
  YearSeries principal_left{};
  YearSeries principal_paid{};
  YearSeries interest_paid{};
  YearSeries points_cost{};
  YearSeries interest_and_points{};
  YearSeries tax_deduction{};
  YearSeries cash_flow{};
  YearSeries cash_flow_deflated{};
  YearSeries inflation_factor{};  // price level at the end of year y; element 0 is 1
  YearSeries cum_net_cost{};
  YearSeries cum_net_cost_deflated{};
  YearSeries cum_cash_flow{};
  YearSeries cum_cash_flow_deflated{};
};

// The principal owed at the start of year y (1 to period_years).
Single principal_at_start(const LoanInputs& inputs, const CostSeries& series, int year);

// Fills years 1 to period_years of `series` from `inputs`, one single-precision operation at a
// time. Throws RunFailure located at {home::kCostModel, its CostStep}; the failing step stores
// nothing.
void compute_cost_series(const LoanInputs& inputs, CostSeries& series);

}  // namespace lendscan
