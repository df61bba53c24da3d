// The yearly cost computation: payments, balances, points, tax, inflation and the running sums,
// the recomputation of the payment when the rate changes, and failures that store nothing.
#include "model/cost_series.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "console/run_failure.hpp"

namespace lendscan {
namespace {

using Entries = std::vector<std::pair<int, double>>;

// Loan inputs as the dialogs leave them: rate-like schedules filled forward from their entries,
// amount schedules zero outside theirs.
struct Loan {
  // The defaults describe a loan without tax, points, direct costs or inflation, so a test names
  // only the fields it varies.
  int years = 30;
  double principal = 100000;
  Entries rate = {{1, 12}};
  Entries tax = {{1, 0}};
  Entries points = {};
  Entries direct = {};
  Entries inflation = {{1, 0}};

  LoanInputs inputs() const {
    LoanInputs in;
    set_period(in, Single(years));
    in.principal = Single::from_double(principal);
    // Carried schedules start from kUnsetValue and not from 0, so that an entered 0 stays distinct
    // from a year without an entry: {{1, 9}, {3, 0}} must give 0 from year 3 on, not 9.
    fill(in.rate_pct, kUnsetValue, rate, true);
    fill(in.tax_pct, kUnsetValue, tax, true);
    fill(in.points_pct, Single(), points, false);
    fill(in.direct_cost, Single(), direct, false);
    fill(in.inflation_pct, kUnsetValue, inflation, true);
    return in;
  }

 private:
  static void fill(YearSeries& schedule, Single start, const Entries& entries, bool carried) {
    reset_schedule(schedule, start);
    for (const auto& [year, value] : entries) {
      store_entry(schedule, Single(year), Single::from_double(value));
    }
    // With {{1, 10}, {3, 12}}, years 1 and 2 get 10 and the later years 12. Points and direct
    // costs skip this, so {{5, 2}} charges year 5 alone.
    if (carried) fill_forward(schedule);
  }
};

// The fourteen series, for checks that hold for each.
std::array<YearSeries*, 14> all_of(CostSeries& s) {
  // The pointers lead into s, so they see what later runs write there and must not outlive it. The
  // fixed order lets a test compare two results index by index.
  return {
      &s.monthly_payment,    &s.principal_left,        &s.principal_paid, &s.interest_paid,
      &s.points_cost,        &s.interest_and_points,   &s.tax_deduction,  &s.cash_flow,
      &s.cash_flow_deflated, &s.inflation_factor,      &s.cum_net_cost,   &s.cum_net_cost_deflated,
      &s.cum_cash_flow,      &s.cum_cash_flow_deflated};
}

// Every element of every series set to a mark that no computation produces.
CostSeries marked_series() {
  CostSeries series;
  for (YearSeries* s : all_of(series)) s->fill(Single(-777));
  return series;
}

// A value in whole cents, halves away from zero.
long long cents(Single value) {
  // The product is taken in double, so the scaling adds no Single rounding: 1028.612548828125
  // becomes 102861.2548828125 and then 102861.
  return std::llround(value.to_double() * 100);
}

CostSeries computed(const Loan& loan) {
  // Starting from the marks lets a test tell an element the computation left alone from one it set
  // to 0.
  CostSeries series = marked_series();
  compute_cost_series(loan.inputs(), series);
  return series;
}

// The failure line the computation raises, or "" when it runs to its end.
std::string failure_line(const LoanInputs& inputs, CostSeries& series) {
  try {
    compute_cost_series(inputs, series);
  } catch (const RunFailure& failure) {
    // The series is the caller's own, so whatever was stored before the failure can still be
    // examined there.
    return failure.line();
  }
  return "";
}

TEST(CostSeries, ThirtyYearsAtTwelvePercent) {
  const CostSeries s = computed(Loan{});
  EXPECT_EQ(cents(s.monthly_payment[1]), 102861);
  // The exact value is pinned as well, because a comparison in cents would let a difference in the
  // last bits through.
  EXPECT_EQ(s.monthly_payment[1].to_double(), 0x1.012734p+10);  // 1028.612548828125
  for (int y = 2; y <= 30; ++y) EXPECT_EQ(s.monthly_payment[y], s.monthly_payment[1]) << y;
  EXPECT_EQ(cents(s.interest_paid[1]), 1198048);
  // This and the balance below are rounded to cents separately, so together they give 100000.01
  // and not the principal.
  EXPECT_EQ(cents(s.principal_paid[1]), 36288);
  EXPECT_EQ(cents(s.principal_left[1]), 9963713);
  EXPECT_EQ(cents(s.principal_left[30]), 54);  // not 0: every step is rounded
  EXPECT_EQ(s.principal_left[30].to_double(), 0x1.165366p-1);
  EXPECT_EQ(s.principal_left[0], Single(-777));  // the principal lives in the inputs
  EXPECT_EQ(s.monthly_payment[31], Single(-777));
}

TEST(CostSeries, OneYearWithPointsTaxDirectCostsAndInflation) {
  CostSeries s = computed(Loan{.years = 1,
                               .tax = {{1, 28}},
                               .points = {{1, 2}},
                               .direct = {{1, 1500}},
                               .inflation = {{1, 4}}});
  // Cash flow is interest and points less the tax deduction, plus principal paid and direct costs:
  // 8618.55 - 2413.20 + 100000.02 + 1500 = 107705.37, a cent below the expected figure because the
  // addends are rounded here. Net cost leaves the principal out. Dividing by 1.04 deflates both.
  const struct {
    const char* name;
    Single value;
    long long cents;
  } table[] = {
      {"payment", s.monthly_payment[1], 888488},
      {"principal left", s.principal_left[1], -3},
      {"principal paid", s.principal_paid[1], 10000002},
      {"interest", s.interest_paid[1], 661855},
      {"points", s.points_cost[1], 200000},
      {"interest and points", s.interest_and_points[1], 861855},
      {"tax deduction", s.tax_deduction[1], 241320},
      {"cash flow", s.cash_flow[1], 10770538},
      {"cash flow deflated", s.cash_flow_deflated[1], 10356288},
      {"cumulative cash flow", s.cum_cash_flow[1], 10770538},
      {"cumulative cash flow deflated", s.cum_cash_flow_deflated[1], 10356288},
      {"cumulative net cost", s.cum_net_cost[1], 770536},
      {"cumulative net cost deflated", s.cum_net_cost_deflated[1], 740900},
  };
  for (const auto& row : table) EXPECT_EQ(cents(row.value), row.cents) << row.name;
  // Element 0 is the seed of the running product, so year 1 gives 1 * 1.04.
  EXPECT_EQ(s.inflation_factor[0], 1_s);
  EXPECT_EQ(s.inflation_factor[1], 104_s / 100_s);
  for (YearSeries* series : all_of(s)) {
    EXPECT_EQ((*series)[2], Single(-777)) << "only year 1 is computed";
  }
}

// A payment recomputed in year y must be the first payment of a fresh loan of the principal
// then owed, at that year's rate, over the years then left.
void expect_fresh_payment(const Loan& loan, const CostSeries& s, int y) {
  Loan fresh = loan;
  // Year y itself still has to be paid, hence the + 1: a change in year 3 of 30 leaves 28 years,
  // or 336 months.
  fresh.years = loan.years - y + 1;
  fresh.principal = principal_at_start(loan.inputs(), s, y).to_double();
  // The rate comes from the filled schedule, so y may also be a year without an entry of its own.
  // As the only entry, it holds for the whole fresh loan.
  fresh.rate = {{1, loan.inputs().rate_pct[y].to_double()}};
  EXPECT_EQ(s.monthly_payment[y], computed(fresh).monthly_payment[1]) << "year " << y;
}

TEST(CostSeries, ARateChangeRecomputesThePaymentOverTheMonthsLeft) {
  const Loan loan{.rate = {{1, 10}, {3, 12}}};
  const CostSeries s = computed(loan);
  EXPECT_EQ(s.monthly_payment[2], s.monthly_payment[1]);
  EXPECT_NE(s.monthly_payment[3], s.monthly_payment[2]);
  expect_fresh_payment(loan, s, 3);
  EXPECT_EQ(s.monthly_payment[4], s.monthly_payment[3]);
  EXPECT_EQ(s.monthly_payment[30], s.monthly_payment[3]);
}

TEST(CostSeries, ARateReturningToAnEarlierValueRecomputesAtEachChange) {
  // Years 1 to 3 and 6 to 30 share the rate 10, so a computation that compared with the first
  // year's rate, and not with the previous year's, would miss the change in year 6.
  const Loan loan{.rate = {{1, 10}, {4, 12}, {6, 10}}};
  const CostSeries s = computed(loan);
  expect_fresh_payment(loan, s, 4);
  expect_fresh_payment(loan, s, 6);
  EXPECT_NE(s.monthly_payment[6], s.monthly_payment[1]);  // over fewer months, on less owed
  EXPECT_EQ(s.monthly_payment[7], s.monthly_payment[6]);
}

TEST(CostSeries, ANewRateEveryYearOfSixtyRecomputesEveryYear) {
  Loan loan{.years = 60, .principal = 250000, .rate = {}};
  // The remainder changes from each year to the next, so no two neighbouring years share a rate:
  // year 8 has 7, year 9 drops to 6 and year 10 has 6.125. Steps of an eighth are exact in binary.
  for (int y = 1; y <= kMaxYears; ++y) loan.rate.push_back({y, 6 + 0.125 * (y % 9)});
  const CostSeries s = computed(loan);
  for (int y = 1; y <= kMaxYears; ++y) expect_fresh_payment(loan, s, y);
}

TEST(CostSeries, PointsAreChargedOnThePrincipalAtTheStartAndDeductedLikeInterest) {
  const CostSeries s = computed(Loan{.tax = {{1, 25}}, .points = {{5, 2}}});
  // The checks are exact, so they multiply before they divide, as the computation must; another
  // order could round differently.
  EXPECT_EQ(s.points_cost[5], s.principal_left[4] * 2_s / 100_s);
  EXPECT_EQ(s.interest_and_points[5], s.points_cost[5] + s.interest_paid[5]);
  EXPECT_EQ(s.tax_deduction[5], s.interest_and_points[5] * 25_s / 100_s);
  for (int y = 1; y <= 30; ++y) {
    if (y == 5) continue;
    EXPECT_EQ(s.points_cost[y], Single()) << y;
    EXPECT_EQ(s.interest_and_points[y], s.interest_paid[y]) << y;
  }
}

TEST(CostSeries, NoTaxAndNoInflationLeaveTheNominalFigures) {
  const Loan loan{.points = {{2, 1}}, .direct = {{1, 1500}, {3, 250.75}}};
  const YearSeries direct = loan.inputs().direct_cost;
  const CostSeries s = computed(loan);
  for (int y = 1; y <= 30; ++y) {
    EXPECT_EQ(s.tax_deduction[y], Single()) << y;
    const Single net_cost = s.interest_and_points[y] + direct[y];
    // In year 1 this reads element 0, which must therefore hold the starting 0 and no longer the
    // mark.
    EXPECT_EQ(s.cum_net_cost[y], s.cum_net_cost[y - 1] + net_cost) << y;
    EXPECT_EQ(s.cash_flow[y], s.interest_and_points[y] + s.principal_paid[y] + direct[y]) << y;
    EXPECT_EQ(s.inflation_factor[y], 1_s) << y;
    EXPECT_EQ(s.cash_flow_deflated[y], s.cash_flow[y]) << y;
    EXPECT_EQ(s.cum_cash_flow_deflated[y], s.cum_cash_flow[y]) << y;
    EXPECT_EQ(s.cum_net_cost_deflated[y], s.cum_net_cost[y]) << y;
  }
}

TEST(CostSeries, InflationDeflatesByTheFactorAtTheEndOfEachYear) {
  const CostSeries s = computed(Loan{.years = 10, .inflation = {{1, 4}, {8, 6.5}}});
  Single factor = 1_s;
  for (int y = 1; y <= 10; ++y) {
    // The factor grows by 1.04 in years 1 to 7 and by 1.065 from year 8, which makes it about
    // 1.4015 at the end of year 8. Multiplying year by year repeats the rounding of each step,
    // which a power would not.
    const Single rate = y < 8 ? 4_s : Single::from_double(6.5);
    factor = factor * (rate / 100_s + 1_s);
    EXPECT_EQ(s.inflation_factor[y], factor) << y;
    EXPECT_EQ(s.cash_flow_deflated[y], s.cash_flow[y] / factor) << y;
  }
}

TEST(CostSeries, RunsAgainGiveTheSameFiguresAndAShorterPeriodLeavesTheTail) {
  const LoanInputs thirty = Loan{.tax = {{1, 28}}, .inflation = {{1, 3}}}.inputs();
  CostSeries first = marked_series();
  compute_cost_series(thirty, first);
  // The second run starts on finished figures, so a sum that was not reset would come out too
  // large.
  CostSeries again = first;
  compute_cost_series(thirty, again);  // the running sums restart from 0
  const auto a = all_of(first), b = all_of(again);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(*a[i], *b[i]) << "series " << i;

  LoanInputs twenty = thirty;
  set_period(twenty, Single(20));
  twenty.principal = Single(50000);
  compute_cost_series(twenty, again);
  // The pointers in b now show the shorter run. Years 21 to 30 must keep the thirty-year figures
  // and the years after them the marks.
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int y = 21; y <= kMaxYears; ++y) EXPECT_EQ((*b[i])[y], (*a[i])[y]) << i << " " << y;
  }
  // Without this check, a run that stored nothing would pass too.
  EXPECT_NE(again.principal_left[20], first.principal_left[20]);
}

struct FailureCase {
  const char* name;
  Loan loan;
  const char* line;
  int year;                           // the year the failing step belongs to
  YearSeries CostSeries::*untouched;  // the value the failing step would have stored
};

class CostSeriesFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CostSeriesFailure, NamesTheStepAndStoresNothingOfIt) {
  const FailureCase& c = GetParam();
  CostSeries s = marked_series();
  // The inputs are built before failure_line enters its try block, so the line can come only from
  // the computation.
  EXPECT_EQ(failure_line(c.loan.inputs(), s), c.line);
  EXPECT_EQ((s.*c.untouched)[c.year], Single(-777));
  if (c.year > 1) {
    EXPECT_NE(s.cum_cash_flow[c.year - 1], Single(-777)) << "earlier years done";
  }
}

// The inflation case reaches a factor of 0 in year 2: 1.05 * (-100 / 100 + 1). In the huge rate
// case a monthly growth of about 1.133 over 720 months comes to about 10^39. The names become
// parts of test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CostSeriesFailure,
    testing::Values(
        FailureCase{"rate_zero_in_year_one", Loan{.rate = {{1, 0}}},
                    "Division by zero at address 0C01:0002", 1, &CostSeries::monthly_payment},
        FailureCase{"rate_zero_from_year_three", Loan{.rate = {{1, 9}, {3, 0}}},
                    "Division by zero at address 0C01:0002", 3, &CostSeries::monthly_payment},
        FailureCase{"inflation_minus_100", Loan{.inflation = {{1, 5}, {2, -100}}},
                    "Division by zero at address 0C01:000D", 2, &CostSeries::cash_flow_deflated},
        FailureCase{"huge_principal", Loan{.principal = 1E+37, .rate = {{1, 20}}},
                    "Overflow at address 0C01:0002", 1, &CostSeries::monthly_payment},
        FailureCase{"huge_rate", Loan{.years = 60, .rate = {{1, 160}}},
                    "Overflow at address 0C01:0002", 1, &CostSeries::monthly_payment}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CostSeries, InflationOfMinus100StoresTheZeroFactorBeforeTheDivisionFails) {
  CostSeries s = marked_series();
  // The returned line is ignored, since the table above covers the message; here only the stored
  // values count.
  failure_line(Loan{.inflation = {{1, -100}}}.inputs(), s);
  EXPECT_EQ(s.inflation_factor[1], Single());
  EXPECT_NE(s.cum_cash_flow[1], Single(-777));  // step 12 ran
  EXPECT_EQ(s.cum_cash_flow_deflated[1], Single(-777));
}

}  // namespace
}  // namespace lendscan
