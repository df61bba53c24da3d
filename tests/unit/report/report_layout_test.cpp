// The report's lines: the heading block, the rows of the three tables, their totals and the
// overflow forms that lengthen a row.
#include "report/report_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cost_series.hpp"
#include "report/loan_fixture.hpp"
#include "support/string_target.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::plain_loan;
using testing::TestConsole;

// The printer's bytes cut at every CR LF; the text after the last one is left out.
std::vector<std::string> printed_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

struct Printed {
  std::vector<std::string> lines;
  ReportTotals totals;
};

Printed print_report(const LoanInputs& in, const CostSeries& cs, std::string_view title = {}) {
  TestConsole t;
  const ReportTotals totals = write_report(t.printer_target, in, cs, title);
  return {printed_lines(t.printer.unfinished()), totals};
}

// Line numbers, from 0, of a report of n years without page breaks.
constexpr std::size_t kLoanAmountLine = 2;
constexpr std::size_t kFirstTable1Row = 10;
std::size_t table1_totals_line(std::size_t n) {
  return kFirstTable1Row + n + 1;
}
std::size_t first_table2_row(std::size_t n) {
  return table1_totals_line(n) + 6;
}
std::size_t table2_totals_line(std::size_t n) {
  return first_table2_row(n) + n + 1;
}
std::size_t first_table3_row(std::size_t n) {
  return table2_totals_line(n) + 9;
}

TEST(ReportLayout, ThirtyYearsAtTwelvePercent) {
  const LoanInputs in = plain_loan(30, Single(100000), Single(12));
  CostSeries cs;
  compute_cost_series(in, cs);
  const auto [lines, totals] = print_report(in, cs);

  ASSERT_EQ(lines.size(), first_table3_row(30) + 30 + 4);
  EXPECT_EQ(lines[0], "'LENDSCAN' ANALYSIS                ");
  EXPECT_EQ(lines[kLoanAmountLine],
            "ABBREVIATIONS                            LOAN AMOUNT       $100,000.00");
  EXPECT_EQ(lines[kFirstTable1Row],
            "  1       0     0.00  12.000       0.00         $0.00     $0.00       $1,028.61");
  for (std::size_t y = 1; y <= 30; ++y) {
    const std::string& row = lines[kFirstTable1Row + y - 1];
    ASSERT_EQ(row.size(), 79u) << "year " << y;
    EXPECT_EQ(std::stoi(row.substr(0, 3)), static_cast<int>(y));
    EXPECT_EQ(row.substr(70), "$1,028.61") << "year " << y;
  }
  EXPECT_EQ(lines[table1_totals_line(30) - 1], std::string(79, '-'));
  EXPECT_EQ(lines[table1_totals_line(30)], std::string(48, ' ') + "$0.00     $0.00");
  EXPECT_EQ(lines[first_table2_row(30)],
            "  1     $11,980.48     $11,980.48          $0.00       $362.88       $99,637.13");
  EXPECT_EQ(lines[first_table2_row(30) + 29].substr(63), "           $0.54");

  // The closing totals are the last row's cumulative cash flows, to the cent.
  EXPECT_EQ(totals.total_cost_nominal, cs.cum_cash_flow[30]);
  EXPECT_EQ(totals.total_cost_deflated, cs.cum_cash_flow_deflated[30]);
  EXPECT_EQ(lines[lines.size() - 4], std::string(79, '_'));
  EXPECT_EQ(lines[lines.size() - 3], "");
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 32), "TOTAL LOAN COST  W/O INFLATION =");
  EXPECT_EQ(lines[lines.size() - 1].substr(0, 32), "TOTAL LOAN COST WITH INFLATION =");
  EXPECT_EQ(lines.back().size(), 48u);
}

// Table 1's inputs change at different years, some for one year only and some back to an
// earlier value: every row shows its own year's values, as its statements write them one by one.
TEST(ReportLayout, EachTable1RowShowsItsOwnYearsValues) {
  constexpr int kYears = 9;
  LoanInputs in = plain_loan(kYears, Single(100000), Single(12));
  for (std::size_t y = 3; y <= kYears; ++y) in.tax_pct[y] = Single(28);
  in.inflation_pct[4] = Single(4);
  for (std::size_t y = 6; y <= kYears; ++y) in.rate_pct[y] = Single::from_double(9.5);
  in.points_pct[2] = Single(2);
  in.points_pct[8] = Single(2);
  in.direct_cost[7] = Single(1500);
  CostSeries cs;
  compute_cost_series(in, cs);
  const auto lines = print_report(in, cs).lines;

  const ReportStrings& s = report_strings();
  for (std::size_t y = 1; y <= kYears; ++y) {
    testing::StringTarget row;
    write_picture(row, s.year_picture, {Single(static_cast<int>(y))}, false);
    write_picture(row, s.tax_picture, {in.tax_pct[y]}, false);
    write_picture(row, s.inflation_picture, {in.inflation_pct[y]}, false);
    write_picture(row, s.rate_picture, {in.rate_pct[y]}, false);
    write_picture(row, s.points_picture, {in.points_pct[y]}, false);
    write_picture(row, s.points_cost_picture, {cs.points_cost[y]}, false);
    write_picture(row, s.direct_cost_picture, {in.direct_cost[y]}, false);
    write_picture(row, s.money_picture, {cs.monthly_payment[y]}, false);
    EXPECT_EQ(lines[kFirstTable1Row + y - 1], row.text) << "year " << y;
  }
  // A value for one year only, and the value before it back again.
  EXPECT_EQ(lines[kFirstTable1Row + 3],
            "  4      28     4.00  12.000       0.00         $0.00     $0.00       $1,518.42");
  EXPECT_EQ(lines[kFirstTable1Row + 4],
            "  5      28     0.00  12.000       0.00         $0.00     $0.00       $1,518.42");
  EXPECT_EQ(lines[kFirstTable1Row + 7],
            "  8      28     0.00   9.500       2.00       $631.00     $0.00       $1,448.61");
}

// With one year every total stands in the columns of its one row and shows the same text.
TEST(ReportLayout, OneYearTotalsEqualTheirRow) {
  LoanInputs in = plain_loan(1, Single(100000), Single(12));
  in.tax_pct[1] = Single(28);
  in.points_pct[1] = Single(2);
  in.direct_cost[1] = Single(1500);
  in.inflation_pct[1] = Single(4);
  CostSeries cs;
  compute_cost_series(in, cs);
  const auto [lines, totals] = print_report(in, cs);

  const std::string& row1 = lines[kFirstTable1Row];
  const std::string& total1 = lines[table1_totals_line(1)];
  ASSERT_EQ(total1.size(), 63u);
  EXPECT_EQ(total1.substr(0, 40), std::string(40, ' '));
  EXPECT_EQ(total1.substr(40, 23), row1.substr(40, 23));  // points in dollars, direct costs

  const std::string& row2 = lines[first_table2_row(1)];
  const std::string& total2 = lines[table2_totals_line(1)];
  ASSERT_EQ(total2.size(), 62u);
  EXPECT_EQ(total2.substr(0, 3), "   ");
  EXPECT_EQ(total2.substr(3, 59), row2.substr(3, 59));  // interest to principal paid

  EXPECT_EQ(totals.total_points_cost, cs.points_cost[1]);
  EXPECT_EQ(totals.total_direct_cost, in.direct_cost[1]);
  EXPECT_EQ(totals.total_interest, cs.interest_paid[1]);
  EXPECT_EQ(totals.total_interest_and_points, cs.interest_and_points[1]);
  EXPECT_EQ(totals.total_tax_deduction, cs.tax_deduction[1]);
  EXPECT_EQ(totals.total_principal_paid, cs.principal_paid[1]);
  EXPECT_EQ(totals.total_cost_nominal, cs.cash_flow[1]);
  EXPECT_EQ(totals.total_cost_deflated, cs.cash_flow_deflated[1]);
}

// One year at 12 % with every other input 0 and a payment of 8884.88; each case changes one
// input. A value that overflows its field lengthens the row by two, so the printer ends the
// line after its 80th character and the last character goes on a line of its own.
struct OverflowCase {
  const char* name;
  YearSeries LoanInputs::*schedule;
  Single value;
  const char* row_first_80;
  const char* table1_totals;
};

TEST(ReportLayout, OverflowFormsShiftTheRestOfTheRow) {
  const OverflowCase cases[] = {
      {"tax bracket 99.5 rounds to 100", &LoanInputs::tax_pct, Single::from_double(99.5),
       "  1      %100     0.00  12.000       0.00         $0.00     $0.00       $8,884.8",
       "                                                $0.00     $0.00"},
      {"direct cost 100000", &LoanInputs::direct_cost, Single(100000),
       "  1       0     0.00  12.000       0.00         $0.00%$100,000.00       $8,884.8",
       "                                                $0.00%$100,000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoanInputs in = plain_loan(1, Single(100000), Single(12));
    (in.*c.schedule)[1] = c.value;
    CostSeries cs;
    cs.monthly_payment[1] = Single::from_double(8884.88);
    const auto lines = print_report(in, cs).lines;
    EXPECT_EQ(lines[kFirstTable1Row], c.row_first_80);
    EXPECT_EQ(lines[kFirstTable1Row + 1], "8");
    EXPECT_EQ(lines[kFirstTable1Row + 2], std::string(79, '-'));
    EXPECT_EQ(lines[kFirstTable1Row + 3], c.table1_totals);
  }
}

TEST(ReportLayout, DirectCostJustBelowTheLimitStillFits) {
  LoanInputs in = plain_loan(1, Single(100000), Single(12));
  in.direct_cost[1] = Single::from_double(99999.99);
  const auto lines = print_report(in, CostSeries{}).lines;
  EXPECT_EQ(lines[kFirstTable1Row],
            "  1       0     0.00  12.000       0.00         $0.00$99,999.99           $0.00");
}

TEST(ReportLayout, NegativeValuesUseTheMinusForms) {
  LoanInputs in = plain_loan(1, Single(100000), Single(12));
  in.inflation_pct[1] = Single(-3);
  CostSeries cs;
  cs.principal_left[1] = Single::from_double(-0.03);
  cs.cum_net_cost[1] = Single::from_double(-1234.5);
  cs.cum_net_cost_deflated[1] = Single::from_double(-98765.4);
  cs.cash_flow_deflated[1] = Single::from_double(-0.4);
  cs.cum_cash_flow[1] = Single(5);
  cs.cum_cash_flow_deflated[1] = Single(5);
  const auto lines = print_report(in, cs).lines;

  EXPECT_EQ(lines[kFirstTable1Row],
            "  1       0    -3.00  12.000       0.00         $0.00     $0.00           $0.00");
  EXPECT_EQ(lines[first_table2_row(1)].substr(63), "          -$0.03");
  EXPECT_EQ(lines[first_table3_row(1)],
            " 1     -$1,235    -$98,765           $0         -$0           $5           $5");
  EXPECT_EQ(lines[first_table3_row(1) + 3], "TOTAL LOAN COST  W/O INFLATION =           $0.00");
  EXPECT_EQ(lines[first_table3_row(1) + 4], "TOTAL LOAN COST WITH INFLATION =          -$0.40");
}

TEST(ReportLayout, TheTitleFollowsTheHeadingDirectly) {
  const auto lines =
      print_report(plain_loan(1, Single(1000), Single(10)), CostSeries{}, "SMITH HOUSE").lines;
  EXPECT_EQ(lines[0], "'LENDSCAN' ANALYSIS                SMITH HOUSE");
  EXPECT_EQ(lines[1], "");
}

// A total that leaves the range fails at the report totals' own location.
TEST(ReportLayout, ATotalBeyondTheRangeFailsInTheTotals) {
  const LoanInputs in = plain_loan(2, Single(1000), Single(10));
  CostSeries cs;
  cs.points_cost[1] = Single::from_double(1.7e38);
  cs.points_cost[2] = Single::from_double(1.7e38);
  TestConsole t;
  try {
    write_report(t.printer_target, in, cs, {});
    FAIL() << "no failure";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kOverflow);
    EXPECT_EQ(failure.location().home, home::kReportTotals);
  }
}

}  // namespace
}  // namespace lendscan
