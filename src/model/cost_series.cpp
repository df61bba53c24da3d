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

// The failure site of one numbered step of the computation.
class Step {
 public:
  explicit Step(std::uint16_t number) noexcept : site_(home::kCostModel, number) {}

 private:
  FailureSite site_;
};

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
  const Single n = inputs.period_years;
  Single months_left;
  {
    const Step step(1);
    const Single months = n * 12_s;
    s.cum_cash_flow[0] = Single();
    s.cum_cash_flow_deflated[0] = Single();
    s.cum_net_cost[0] = Single();
    s.cum_net_cost_deflated[0] = Single();
    s.inflation_factor[0] = 1_s;  // once per computation; step 11 reads it for year 1
    months_left = months;
  }

  Single year = 1_s;
  int y = 1;
  bool new_payment = true;
  for (;;) {
    const Single rate = inputs.rate_pct[y];
    const Single owed = principal_at_start(inputs, s, y);
    if (new_payment) {
      const Step step(2);
      s.monthly_payment[y] = level_payment(owed, rate, months_left);
    }
    {
      const Step step(3);
      s.principal_left[y] = balance_after_year(owed, rate, s.monthly_payment[y]);
    }
    {
      const Step step(4);
      s.principal_paid[y] = owed - s.principal_left[y];
    }
    {
      const Step step(5);
      s.interest_paid[y] = s.monthly_payment[y] * 12_s - s.principal_paid[y];
    }
    {
      const Step step(6);
      s.points_cost[y] = owed * inputs.points_pct[y] / 100_s;  // on the principal at the start
    }
    {
      const Step step(7);
      s.interest_and_points[y] = s.points_cost[y] + s.interest_paid[y];
    }
    {
      const Step step(8);
      s.tax_deduction[y] = s.interest_and_points[y] * inputs.tax_pct[y] / 100_s;
    }
    Single net_cost;
    {
      const Step step(9);
      net_cost = s.interest_and_points[y] - s.tax_deduction[y] + inputs.direct_cost[y];
    }
    {
      const Step step(10);
      const Single after_tax = s.interest_and_points[y] - s.tax_deduction[y];
      s.cash_flow[y] = after_tax + s.principal_paid[y] + inputs.direct_cost[y];
    }
    {
      const Step step(11);
      const Single growth = inputs.inflation_pct[y] / 100_s + 1_s;
      s.inflation_factor[y] = s.inflation_factor[y - 1] * growth;
    }
    {
      const Step step(12);
      s.cum_cash_flow[y] = s.cum_cash_flow[y - 1] + s.cash_flow[y];
    }
    {
      const Step step(13);
      s.cash_flow_deflated[y] = s.cash_flow[y] / s.inflation_factor[y];
    }
    {
      const Step step(14);
      s.cum_cash_flow_deflated[y] = s.cum_cash_flow_deflated[y - 1] + s.cash_flow_deflated[y];
    }
    {
      const Step step(15);
      s.cum_net_cost[y] = s.cum_net_cost[y - 1] + net_cost;
    }
    Single net_cost_deflated;
    {
      const Step step(16);
      net_cost_deflated = net_cost / s.inflation_factor[y];
    }
    {
      const Step step(17);
      s.cum_net_cost_deflated[y] = s.cum_net_cost_deflated[y - 1] + net_cost_deflated;
    }
    {
      const Step step(18);
      year = year + 1_s;
      // The bound keeps a broken period from running past the series.
      if (year == inputs.period_end || y == kMaxYears) return;
      y = round_to_whole(year);
      // Each year's rate is compared with the year before, not with the last payment's rate.
      new_payment = !(inputs.rate_pct[y] == inputs.rate_pct[y - 1]);
      if (new_payment) {
        months_left = (n - year) * 12_s + 12_s;
      } else {
        s.monthly_payment[y] = s.monthly_payment[y - 1];
      }
    }
  }
}

}  // namespace lendscan
