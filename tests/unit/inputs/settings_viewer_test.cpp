// The settings viewer: the views of the period and the principal, the row layouts of a
// schedule listing by period, and the keys it ignores.
#include "inputs/settings_viewer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "inputs/dialogs.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

// The question is written once, without a screen clear before it; the form feed comes with the
// chosen view.
constexpr const char* kAsk = "\nEnter letter of desired setting to view (A-G)\n";
// The heading names three columns even when the loan is short enough to fill only one.
constexpr const char* kColumns = "YEAR    VALUE        YEAR    VALUE        YEAR    VALUE\n";
constexpr const char* kPause = "\nHit any key to continue\n";

// Runs the viewer on a stream-like console with `keys`; the transcript it wrote.
std::string view(const LoanInputs& inputs, std::string_view keys) {
  // Each call gets a fresh console, so a transcript holds one viewing only. The keys need a letter
  // for the setting and one more key for the pause, as in "a ".
  TestConsole t(false);
  t.keys.type(keys);
  const bool ended = t.run([&] { show_settings(t.console, inputs); });
  // An expectation and not an assertion, because GoogleTest's fatal assertions cannot be used in a
  // function that returns a value.
  EXPECT_FALSE(ended) << "the viewer ran out of keys";
  return t.stream.text;
}

LoanInputs loan(int period) {
  LoanInputs inputs;
  set_period(inputs, Single(period));
  return inputs;
}

// A positive principal is written with a blank where the sign would stand, a negative one with the
// minus there, hence "$ 100000 " but "$-500 ". The letters work in either case.
TEST(SettingsViewer, PeriodAndPrincipal) {
  LoanInputs inputs = loan(30);
  inputs.principal = Single(100000);
  EXPECT_EQ(view(inputs, "a "),
            std::string(kAsk) + "\f\nAmortization Period is now  30  YEARS.\n" + kPause);
  EXPECT_EQ(view(inputs, "B "),
            std::string(kAsk) + "\f\nLoan Principal Amount equals $ 100000 \n" + kPause);
  inputs.principal = -500_s;
  EXPECT_EQ(view(inputs, "b "),
            std::string(kAsk) + "\f\nLoan Principal Amount equals $-500 \n" + kPause);
}

TEST(SettingsViewer, IgnoresKeysOtherThanTheSevenLetters) {
  TestConsole t(false);
  LoanInputs inputs = loan(1);
  // All 60 years hold a rate, but only one row is expected, since the listing stops at the loan's
  // period of 1.
  inputs.rate_pct.fill(10_s);
  // The blank before the choice is ignored like the other keys and is not saved up for the pause.
  // That takes the blank after c.
  t.keys.type("X5 \r");
  t.keys.type(Key::left());
  t.keys.type("hc ");
  ASSERT_FALSE(t.run([&] { show_settings(t.console, inputs); }));
  // The question appears once, so ignored keys neither echo nor ask again.
  EXPECT_EQ(t.stream.text, std::string(kAsk) + "\fLOAN INTEREST RATE SCHEDULE\n\n" + kColumns +
                               "  1     10.000       \n" + kPause);
}

// Rows by period, given as runs of rows that hold the same number of cells. Every year y of
// the loan holds the direct cost 100 * y.
struct LayoutCase {
  int period;
  // The row counts add up to the smaller of the period and 20, and the cells over all rows add up
  // to the period.
  std::vector<std::pair<int, int>> runs;  // (rows, cells in each)
};

class ViewerLayout : public ::testing::TestWithParam<LayoutCase> {};

// The expected rows are built from the runs, not from the period, so the test does not repeat the
// viewer's own calculation of the layout.
TEST_P(ViewerLayout, ListsTheYearsOfTheLoanInColumnsOfTwenty) {
  const LayoutCase& c = GetParam();
  LoanInputs inputs = loan(c.period);
  // Every possible year gets a value that identifies it, so a year past the period or in the wrong
  // cell would be seen.
  for (int y = 1; y <= kMaxYears; ++y) inputs.direct_cost[y] = Single(100 * y);
  std::string rows;
  // Counts on across the runs, because a run only says how many cells its rows hold.
  int r = 0;
  for (const auto& [count, cells] : c.runs) {
    for (int i = 0; i < count; ++i) {
      ++r;
      // Years go down the columns: the cell holds year r + 20 * column. With a period of 33, row 1
      // shows years 1 and 21, row 13 shows 13 and 33, and rows 14 to 20 have one cell each.
      for (int column = 0; column < cells; ++column) {
        char cell[64];
        std::snprintf(cell, sizeof cell, " %2d     %5d        ", r + 20 * column,
                      100 * (r + 20 * column));
        rows += cell;
      }
      rows += "\n";
    }
  }
  EXPECT_EQ(view(inputs, "f "),
            std::string(kAsk) + "\fLOAN DIRECT COSTS\n\n" + kColumns + rows + kPause);
}

// The periods lie at and around the points where a column fills up. At 21 only row 1 has a second
// cell; at 59 only row 20 lacks its third, as year 60 is not part of the loan.
INSTANTIATE_TEST_SUITE_P(
    Periods, ViewerLayout,
    ::testing::Values(LayoutCase{1, {{1, 1}}}, LayoutCase{20, {{20, 1}}},
                      LayoutCase{21, {{1, 2}, {19, 1}}}, LayoutCase{33, {{13, 2}, {7, 1}}},
                      LayoutCase{40, {{20, 2}}}, LayoutCase{41, {{1, 3}, {19, 2}}},
                      LayoutCase{59, {{19, 3}, {1, 2}}}, LayoutCase{60, {{20, 3}}}),
    [](const auto& info) { return "period_" + std::to_string(info.param.period); });

TEST(SettingsViewer, ListsTheCompletedScheduleNotTheEntries) {
  TestConsole t(false);
  LoanInputs inputs = loan(10);
  t.keys.type("10\r5\r12\rs\r");
  ASSERT_FALSE(t.run([&] { enter_rates(t.console, inputs); }));
  // Drops the dialog's prompts so that the comparison covers the viewer's output alone. The dialog
  // has read all its keys by then, so the next ones typed go to the viewer.
  t.stream.text.clear();
  t.keys.type("c ");
  ASSERT_FALSE(t.run([&] { show_settings(t.console, inputs); }));
  EXPECT_EQ(t.stream.text, std::string(kAsk) + "\fLOAN INTEREST RATE SCHEDULE\n\n" + kColumns +
                               "  1     10.000       \n"
                               "  2     10.000       \n"
                               "  3     10.000       \n"
                               "  4     10.000       \n"
                               "  5     12.000       \n"
                               "  6     12.000       \n"
                               "  7     12.000       \n"
                               "  8     12.000       \n"
                               "  9     12.000       \n"
                               " 10     12.000       \n" +
                               kPause);
}

// The skip leaves real zeros in the schedule, so the viewer lists a value for each year and has no
// special text for a skipped tax.
TEST(SettingsViewer, SkippedTaxScheduleListsZeros) {
  TestConsole t(false);
  LoanInputs inputs = loan(3);
  t.keys.type("s\r");
  ASSERT_FALSE(t.run([&] { enter_tax(t.console, inputs); }));
  t.stream.text.clear();
  t.keys.type("d ");
  ASSERT_FALSE(t.run([&] { show_settings(t.console, inputs); }));
  EXPECT_EQ(t.stream.text, std::string(kAsk) + "\fTAX BRACKET SCHEDULE\n\n" + kColumns +
                               "  1      0.0         \n"
                               "  2      0.0         \n"
                               "  3      0.0         \n" +
                               kPause);
}

// The number of decimals depends on the setting: inflation and points have two, while the rates
// above have three and the tax bracket one.
TEST(SettingsViewer, InflationAndPointsUseTheirOwnHeadingsAndPictures) {
  LoanInputs inputs = loan(1);
  inputs.inflation_pct[1] = -3_s;
  inputs.points_pct[1] = Single::from_double(2.5);
  EXPECT_EQ(view(inputs, "g "), std::string(kAsk) + "\fINFLATION RATE SCHEDULE\n\n" + kColumns +
                                    "  1     -3.00        \n" + kPause);
  EXPECT_EQ(view(inputs, "e "), std::string(kAsk) + "\fDIRECT PAYMENT OF INTEREST ('POINTS')\n\n" +
                                    kColumns + "  1      2.50        \n" + kPause);
}

// A value too wide for its cell is written whole, and the cells after it move right.
TEST(SettingsViewer, SixDigitDirectCostPushesTheRowRight) {
  // With 21 years row 1 has two cells, so the effect of the wide value on its neighbour can be
  // seen.
  LoanInputs inputs = loan(21);
  inputs.direct_cost[1] = Single(123456);
  inputs.direct_cost[21] = Single(2500);
  const std::string text = view(inputs, "F ");
  // A direct cost cell has room for five digits. 123456 gets a % in front and takes seven
  // characters, so year 21 starts two places further right than usual.
  const std::string row1 =
      std::string("  1     ") + "%123456        " + " 21     " + " 2500        ";
  // Year 22 is past the period, so row 2 has a single cell, and its normal width shows that the
  // shift stays within row 1.
  const std::string row2 = std::string("  2     ") + "    0        ";
  // The search starts at the heading, which proves that the wide row comes first and that row 2
  // follows it directly.
  EXPECT_NE(text.find(std::string(kColumns) + row1 + "\n" + row2 + "\n"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace lendscan
