// The yearly cost computation: a level-payment loan whose payment is recomputed, as an annuity
// over the months left, in year 1 and in every year whose rate differs from the year before.
//
// Every expression is evaluated one operation at a time in a fixed order, and the failure site is
// moved to each step before the step, so a failure names the step it arose in. Each
// step computes into a local and stores last: a failing step leaves its values unchanged.
#include "model/cost_series.hpp"

#include <cstddef>

#include "console/run_failure.hpp"

namespace lendscan {

namespace {

// The level monthly payment that repays `owed` in `months` payments at rate/12 percent a month.
Single level_payment(Single owed, Single rate, Single months) {
  const Single numerator = owed * rate;
  const Single growth = rate / 1200_s + 1_s;
  const Single discount = power(growth, -months);
  const Single divisor = (1_s - discount) * 1200_s;  // exactly 0 for a rate of 0
  return numerator / divisor;
}

// The balance after twelve payments of `payment` on `owed`.
Single balance_after_year(Single owed, Single rate, Single payment) {
  const Single growth = rate / 1200_s + 1_s;
  const Single x = power(growth, -12_s);  // formed once, used twice
  const Single paid_back = payment * (x * 1200_s - 1200_s);
  return (paid_back / rate + owed) / x;
}

}  // namespace

Single principal_at_start(const LoanInputs& inputs, const CostSeries& series, int year) {
  return year == 1 ? inputs.principal : series.principal_left[static_cast<std::size_t>(year - 1)];
}

void compute_cost_series(const LoanInputs& inputs, CostSeries& s) {
  // One failure site, moved on to each step before the step's operations.
  FailureSite site(home::kCostModel, static_cast<std::uint16_t>(CostStep::kStart));
  const auto at = [&site](CostStep step) { site.move_to(static_cast<std::uint16_t>(step)); };
  const Single n = inputs.period_years;
  // The values carried from year to year are kept in locals as well as stored, so each
  // year reads the previous one without going back to memory.
  Single months_left = n * 12_s;
  s.cum_cash_flow[0] = Single();
  s.cum_cash_flow_deflated[0] = Single();
  s.cum_net_cost[0] = Single();
  s.cum_net_cost_deflated[0] = Single();
  s.inflation_factor[0] = 1_s;  // once per computation
  Single owed = inputs.principal;
  Single payment;
  Single factor = 1_s;
  Single cum_cash_flow;
  Single cum_cash_flow_deflated;
  Single cum_net_cost;
  Single cum_net_cost_deflated;

  Single year = 1_s;
  std::size_t y = 1;
  bool new_payment = true;
  for (;;) {
    const Single rate = inputs.rate_pct[y];
    if (new_payment) {
      at(CostStep::kPayment);
      payment = level_payment(owed, rate, months_left);
    }
    s.monthly_payment[y] = payment;  // carried over unchanged when the rate did not change
    at(CostStep::kPrincipalLeft);
    const Single left = balance_after_year(owed, rate, payment);
    s.principal_left[y] = left;
    at(CostStep::kPrincipalPaid);
    const Single paid = owed - left;
    s.principal_paid[y] = paid;
    at(CostStep::kInterestPaid);
    const Single interest = payment * 12_s - paid;
    s.interest_paid[y] = interest;
    at(CostStep::kPointsCost);
    const Single points = owed * inputs.points_pct[y] / 100_s;  // on the principal at the start
    s.points_cost[y] = points;
    at(CostStep::kInterestAndPoints);
    const Single charged = points + interest;
    s.interest_and_points[y] = charged;
    at(CostStep::kTaxDeduction);
    const Single deduction = charged * inputs.tax_pct[y] / 100_s;
    s.tax_deduction[y] = deduction;
    at(CostStep::kNetCost);
    const Single net_cost = charged - deduction + inputs.direct_cost[y];
    at(CostStep::kCashFlow);
    const Single cash_flow = charged - deduction + paid + inputs.direct_cost[y];
    s.cash_flow[y] = cash_flow;
    at(CostStep::kInflationFactor);
    factor = factor * (inputs.inflation_pct[y] / 100_s + 1_s);
    s.inflation_factor[y] = factor;
    at(CostStep::kCumCashFlow);
    cum_cash_flow = cum_cash_flow + cash_flow;
    s.cum_cash_flow[y] = cum_cash_flow;
    at(CostStep::kCashFlowDeflated);
    const Single cash_flow_deflated = cash_flow / factor;
    s.cash_flow_deflated[y] = cash_flow_deflated;
    at(CostStep::kCumCashFlowDeflated);
    cum_cash_flow_deflated = cum_cash_flow_deflated + cash_flow_deflated;
    s.cum_cash_flow_deflated[y] = cum_cash_flow_deflated;
    at(CostStep::kCumNetCost);
    cum_net_cost = cum_net_cost + net_cost;
    s.cum_net_cost[y] = cum_net_cost;
    at(CostStep::kNetCostDeflated);
    const Single net_cost_deflated = net_cost / factor;
    at(CostStep::kCumNetCostDeflated);
    cum_net_cost_deflated = cum_net_cost_deflated + net_cost_deflated;
    s.cum_net_cost_deflated[y] = cum_net_cost_deflated;

    // Next year; the bound keeps a broken period from running past the series.
    at(CostStep::kNextYear);
    owed = left;
    year = year + 1_s;
    if (year == inputs.period_end || y == kMaxYears) return;
    ++y;
    // Each year's rate is compared with the year before, not with the last payment's rate.
    new_payment = !(inputs.rate_pct[y] == inputs.rate_pct[y - 1]);
    if (new_payment) months_left = (n - year) * 12_s + 12_s;
  }
}

}  // namespace lendscan
