// The yearly cost computation: a level-payment loan whose payment is recomputed, as an annuity
// over the months left, in year 1 and in every year whose rate differs from the year before.
//
// Every expression is evaluated one operation at a time in a fixed order, and every step runs
// inside a FailureSite carrying its step number, so a failure names the step it arose in. Each
// step computes into locals and stores last: a failing step leaves its values unchanged.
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
  // Every step computes inside the failure site of its number.
  FailureSite site(home::kCostModel, 1);
  const auto at_step = [&site](std::uint16_t number, auto compute) {
    site.move_to(number);
    return compute();
  };
  const Single n = inputs.period_years;
  // Step 1. The values carried from year to year are kept in locals as well as stored, so each
  // year reads the previous one without going back to memory.
  Single months_left = at_step(1, [&] { return n * 12_s; });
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
      payment = at_step(2, [&] { return level_payment(owed, rate, months_left); });
    }
    s.monthly_payment[y] = payment;  // carried over unchanged when the rate did not change
    const Single left = at_step(3, [&] { return balance_after_year(owed, rate, payment); });
    s.principal_left[y] = left;
    const Single paid = at_step(4, [&] { return owed - left; });
    s.principal_paid[y] = paid;
    const Single interest = at_step(5, [&] { return payment * 12_s - paid; });
    s.interest_paid[y] = interest;
    // Points are charged on the principal owed at the start of the year.
    const Single points = at_step(6, [&] { return owed * inputs.points_pct[y] / 100_s; });
    s.points_cost[y] = points;
    const Single charged = at_step(7, [&] { return points + interest; });
    s.interest_and_points[y] = charged;
    const Single deduction = at_step(8, [&] { return charged * inputs.tax_pct[y] / 100_s; });
    s.tax_deduction[y] = deduction;
    const Single net_cost = at_step(9, [&] { return charged - deduction + inputs.direct_cost[y]; });
    const Single cash_flow =
        at_step(10, [&] { return charged - deduction + paid + inputs.direct_cost[y]; });
    s.cash_flow[y] = cash_flow;
    factor = at_step(11, [&] { return factor * (inputs.inflation_pct[y] / 100_s + 1_s); });
    s.inflation_factor[y] = factor;
    cum_cash_flow = at_step(12, [&] { return cum_cash_flow + cash_flow; });
    s.cum_cash_flow[y] = cum_cash_flow;
    const Single cash_flow_deflated = at_step(13, [&] { return cash_flow / factor; });
    s.cash_flow_deflated[y] = cash_flow_deflated;
    cum_cash_flow_deflated =
        at_step(14, [&] { return cum_cash_flow_deflated + cash_flow_deflated; });
    s.cum_cash_flow_deflated[y] = cum_cash_flow_deflated;
    cum_net_cost = at_step(15, [&] { return cum_net_cost + net_cost; });
    s.cum_net_cost[y] = cum_net_cost;
    const Single net_cost_deflated = at_step(16, [&] { return net_cost / factor; });
    cum_net_cost_deflated = at_step(17, [&] { return cum_net_cost_deflated + net_cost_deflated; });
    s.cum_net_cost_deflated[y] = cum_net_cost_deflated;

    // Step 18. Next year; the bound keeps a broken period from running past the series.
    owed = left;
    year = at_step(18, [&] { return year + 1_s; });
    if (year == inputs.period_end || y == kMaxYears) return;
    ++y;
    // Each year's rate is compared with the year before, not with the last payment's rate.
    new_payment = !(inputs.rate_pct[y] == inputs.rate_pct[y - 1]);
    if (new_payment) months_left = at_step(18, [&] { return (n - year) * 12_s + 12_s; });
  }
}

}  // namespace lendscan
