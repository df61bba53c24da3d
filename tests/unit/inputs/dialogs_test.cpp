// The input dialogs: their refusals, what each answer stores, re-running a schedule dialog, and
// the first pass as the screen shows it.
#include "inputs/dialogs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/program.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;
using Dialog = void (*)(Console&, LoanInputs&);

// A stream-like console (the finished line is written at Enter) holding `keys`; the loan is
// preset to 30 years with every schedule zero.
struct DialogRun {
  // The console is built first and the keys are queued before any dialog runs, so a script has to
  // hold the answers for the whole run. Setting the period here lets a test prove that a schedule
  // dialog accepts a year past the end of the loan, or leaves the period alone.
  explicit DialogRun(std::string_view keys) : t(false) {
    t.keys.type(keys);
    set_period(inputs, 30_s);
  }
  // Runs the dialog; false when it ran out of keys before it was done.
  bool finishes(Dialog dialog) {
    // The console's run returns true when the keys ran out, so the result is negated. Keys that a
    // dialog did not read stay queued, which lets one DialogRun take several dialogs one after the
    // other.
    return !t.run([&] { dialog(t.console, inputs); });
  }
  // Public so that tests can read the transcript in t.stream.text and put it in their failure
  // messages.
  TestConsole t;
  LoanInputs inputs;
};

// One expected element of a schedule. The year is used directly as the index, so it must lie
// within 0 to 60.
struct Stored {
  int year;
  double value;
};

// One answer script; `shown` is a stretch of the transcript: the answer, what it caused and
// the prompt that follows; `stored` what the schedule holds when the dialog is done.
struct DialogCase {
  // Becomes part of the test's name, so it has to be unique within its suite and made of letters,
  // digits and underscores.
  const char* name;
  Dialog dialog;
  // Selects the schedule to check and has to be the one that the dialog writes. Pointing at
  // another would compare against the zeros it started with.
  YearSeries LoanInputs::*schedule;
  // Each answer ends with \r. The script must go on to the s that closes the year entries,
  // otherwise the dialog runs out of keys and the case fails.
  const char* keys;
  const char* shown;
  std::vector<Stored> stored;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* os) {
  *os << c.name;
}
std::string case_name(const ::testing::TestParamInfo<DialogCase>& info) {
  return info.param.name;
}

class DialogAnswers : public ::testing::TestWithParam<DialogCase> {};

// Shared body of both suites below. It plays the script to its end, looks for the stretch of
// transcript and then compares the listed years.
TEST_P(DialogAnswers, ShowAndStore) {
  const DialogCase& c = GetParam();
  DialogRun run(c.keys);
  // An assertion rather than an expectation, because the stored values mean nothing when the
  // dialog stopped halfway. The transcript in the message shows at which prompt the keys ended.
  ASSERT_TRUE(run.finishes(c.dialog)) << run.t.stream.text;
  // Only a stretch is searched for, so a case need not repeat the dialog's introduction. Text
  // before and after the stretch is not checked.
  EXPECT_NE(run.t.stream.text.find(c.shown), std::string::npos) << run.t.stream.text;
  for (const Stored& s : c.stored) {
    // The parentheses are needed because indexing binds tighter than .*. Exact comparison works
    // because the values used, such as 11.5 or 250.75, are exact in binary.
    EXPECT_EQ((run.inputs.*c.schedule)[static_cast<std::size_t>(s.year)].to_double(), s.value)
        << "year " << s.year;
  }
}

// Ends without a line end because the answer appears on the same line as the prompt, so a test can
// append the answer directly.
constexpr const char* kTaxQuestion =
    "Enter your current INCOME TAX BRACKET %-age (example: 25% --> 25 )\n"
    "Enter S to skip if you do not want tax calculations--> ";

// Each refused answer is followed by an accepted one, which proves that the dialog asks again and
// that the refused answer left no entry. How much is asked again differs: after 0.25 as the first
// tax bracket both lines of the question return, after the overflow of 1E39 only the last one. S
// ends the entries only at the year prompt; after year 3 has been given, S as the points value is
// refused as not a number.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DialogAnswers,
    ::testing::Values(
        DialogCase{"year_empty",
                   enter_points,
                   &LoanInputs::points_pct,
                   "\r3\r2\rs\r",
                   "Year--> \nYear must be a positive integer, try again\nYear--> 3\n",
                   {{3, 2}, {1, 0}}},
        DialogCase{"year_stop",
                   enter_points,
                   &LoanInputs::points_pct,
                   "Stop\r3\r2\rs\r",
                   "Year--> Stop\nYear must be a positive integer, try again\nYear--> 3\n",
                   {{3, 2}}},
        DialogCase{"year_61",
                   enter_points,
                   &LoanInputs::points_pct,
                   "61\r60\r2\rs\r",
                   "Year--> 61\nMaximum Value =     60 Re-enter\nYear--> 60\n",
                   {{60, 2}}},
        DialogCase{"year_not_whole",
                   enter_points,
                   &LoanInputs::points_pct,
                   "2.5\r2\r1\rs\r",
                   "Year--> 2.5\nYear must be a positive integer, try again\nYear--> 2\n",
                   {{2, 1}, {3, 0}}},
        DialogCase{"year_overflow",
                   enter_points,
                   &LoanInputs::points_pct,
                   "1E39\r4\r1\rs\r",
                   "Year--> 1E39\nOverflow\n?Redo from start\nYear--> 4\n",
                   {{4, 1}}},
        DialogCase{"value_after_year_is_a_number",
                   enter_points,
                   &LoanInputs::points_pct,
                   "3\rS\r2\rs\r",
                   "Points--> S\n?Redo from start\nPoints--> 2\nYear--> s\n",
                   {{3, 2}}},
        DialogCase{"first_rate_cannot_be_skipped",
                   enter_rates,
                   &LoanInputs::rate_pct,
                   "S\r11.5\rs\r",
                   "Enter here--> S\n?Redo from start\n"
                   "(For example, 11.5% would be entered as 11.5)  Enter here--> 11.5\n",
                   {{1, 11.5}, {60, 11.5}}},
        DialogCase{"tax_first_decimal",
                   enter_tax,
                   &LoanInputs::tax_pct,
                   "0.25\r25\rs\r",
                   "--> 0.25\n\nRE-ENTER AS NON-DECIMAL\n"
                   "Enter your current INCOME TAX BRACKET %-age (example: 25% --> 25 )\n"
                   "Enter S to skip if you do not want tax calculations--> 25\n\nIf you think",
                   {{1, 25}, {60, 25}}},
        DialogCase{"tax_first_negative",
                   enter_tax,
                   &LoanInputs::tax_pct,
                   "-5\r28\rs\r",
                   "--> -5\n\nRE-ENTER AS NON-DECIMAL\nEnter your current",
                   {{1, 28}}},
        DialogCase{"tax_first_overflow",
                   enter_tax,
                   &LoanInputs::tax_pct,
                   "1E39\r28\rs\r",
                   "--> 1E39\nOverflow\n?Redo from start\n"
                   "Enter S to skip if you do not want tax calculations--> 28\n",
                   {{1, 28}, {60, 28}}},
        DialogCase{"tax_bracket_decimal",
                   enter_tax,
                   &LoanInputs::tax_pct,
                   "25\r5\r0.3\r30\rs\r",
                   "Year--> 5\nTax Bracket--> 0.3\nRe-enter as non-decimal\n"
                   "Tax Bracket--> 30\nYear--> s\n",
                   {{4, 25}, {5, 30}, {60, 30}}},
        DialogCase{"inflation_first_overflow",
                   enter_inflation,
                   &LoanInputs::inflation_pct,
                   "1E39\r4\rs\r",
                   "--> 1E39\nOverflow\n?Redo from start\nEnter INFLATION estimate--> 4\n",
                   {{1, 4}, {60, 4}}}),
    case_name);

// Answers that look doubtful but count. "7 years" is read as 7, and year 45 is stored although the
// loan runs 30 years. A tax answer of "skip" is not the single letter S, so it is taken as 0 and
// the change entries are still offered. Inflation may be negative, unlike the tax bracket. In
// rate_year_one_again the 9 replaces the first rate of 12 and is carried through year 4, up to the
// 11 entered for year 5.
INSTANTIATE_TEST_SUITE_P(
    Accepted, DialogAnswers,
    ::testing::Values(
        DialogCase{"year_with_words",
                   enter_points,
                   &LoanInputs::points_pct,
                   "7 years\r1.5\rs\r",
                   "Year--> 7 years\nPoints--> 1.5\nYear--> s\n",
                   {{7, 1.5}, {6, 0}, {8, 0}}},
        DialogCase{"year_after_the_period",
                   enter_direct_costs,
                   &LoanInputs::direct_cost,
                   "45\r500\rs\r",
                   "Year--> 45\nDirect Loan Costs-->  $500\nYear--> s\n",
                   {{45, 500}, {30, 0}, {46, 0}}},
        DialogCase{"year_upper_s",
                   enter_points,
                   &LoanInputs::points_pct,
                   "S\r",
                   "Year--> S\n\n",
                   {{1, 0}, {60, 0}}},
        DialogCase{"tax_zero_offers_changes",
                   enter_tax,
                   &LoanInputs::tax_pct,
                   "0\r10\r15\rs\r",
                   "--> 0\n\nIf you think your tax bracket will change in the future, enter\n",
                   {{1, 0}, {9, 0}, {10, 15}, {60, 15}}},
        DialogCase{"tax_word_is_zero",
                   enter_tax,
                   &LoanInputs::tax_pct,
                   "skip\r5\r20\rs\r",
                   "--> skip\n\nIf you think",
                   {{1, 0}, {4, 0}, {5, 20}}},
        DialogCase{"inflation_negative",
                   enter_inflation,
                   &LoanInputs::inflation_pct,
                   "-3\r8\r6.5\rs\r",
                   "--> -3\n\nIf you think inflation will change in a future year or years\n",
                   {{1, -3}, {7, -3}, {8, 6.5}, {60, 6.5}}},
        DialogCase{"rate_year_one_again",
                   enter_rates,
                   &LoanInputs::rate_pct,
                   "12\r5\r11\r1\r9\rs\r",
                   "Year--> 1\nInterest Rate--> 9\n",
                   {{1, 9}, {4, 9}, {5, 11}}},
        DialogCase{"later_entry_wins",
                   enter_direct_costs,
                   &LoanInputs::direct_cost,
                   "3\r100\r3\r250.75\rs\r",
                   "Direct Loan Costs-->  $250.75\n",
                   {{3, 250.75}, {2, 0}}}),
    case_name);

// The period: refusals, and what is stored in both of its fields.
struct PeriodCase {
  // Includes the refused answers as well as the accepted one, each closed by \r.
  const char* keys;
  // The complete transcript, unlike the stretch in DialogCase, so an extra or missing line end
  // fails the case.
  const char* shown;
  // The accepted period. The test derives the expected end from it, for example 25 gives 26.
  int period;
};

class PeriodAnswers : public ::testing::TestWithParam<PeriodCase> {};

// Checks both period fields, since they have to change together: the end is the first year after
// the loan.
TEST_P(PeriodAnswers, ShowAndStore) {
  const PeriodCase& c = GetParam();
  DialogRun run(c.keys);
  ASSERT_TRUE(run.finishes(enter_period)) << run.t.stream.text;
  EXPECT_EQ(run.t.stream.text, c.shown);
  EXPECT_EQ(run.inputs.period_years, Single(c.period));
  EXPECT_EQ(run.inputs.period_end, Single(c.period + 1));
}

// A macro rather than a constant because adjacent string literals are joined at compile time,
// which a const char* variable would not allow. It is undefined again right after its last use.
#define PERIOD_PROMPT "Enter AMORTIZATION PERIOD (length) of loan in years? "
// 61 is refused with the maximum and 60 is accepted, which fixes the upper limit; 1 fixes the
// lower one. "30.0" passes because its value is whole, and the transcript keeps it as typed. The
// cases are named by index, since key scripts with \r and dots cannot serve as test names.
INSTANTIATE_TEST_SUITE_P(
    Period, PeriodAnswers,
    ::testing::Values(
        PeriodCase{"0\r25\r",
                   PERIOD_PROMPT "0\nYear must be a positive integer . . . retry\n" PERIOD_PROMPT
                                 "25\n",
                   25},
        PeriodCase{"-5\r25\r",
                   PERIOD_PROMPT "-5\nYear must be a positive integer . . . retry\n" PERIOD_PROMPT
                                 "25\n",
                   25},
        PeriodCase{"12.5\r25\r",
                   PERIOD_PROMPT "12.5\nYear must be a positive integer . . . retry\n" PERIOD_PROMPT
                                 "25\n",
                   25},
        PeriodCase{"61\r60\r",
                   PERIOD_PROMPT "61\nMaximum Entry = 60     Re-enter\n" PERIOD_PROMPT "60\n", 60},
        PeriodCase{"30.0\r", PERIOD_PROMPT "30.0\n", 30}, PeriodCase{"1\r", PERIOD_PROMPT "1\n", 1},
        PeriodCase{"1E39\r7\r",
                   PERIOD_PROMPT "1E39\nOverflow\n?Redo from start\n" PERIOD_PROMPT "7\n", 7}),
    [](const auto& info) { return "answers_" + std::to_string(info.index); });
#undef PERIOD_PROMPT

// The skipped schedules, whole: no change entries are offered and every year is 0.
TEST(SkippedSchedules, TaxAndInflationSetEveryYearToZero) {
  // Both letter cases have to skip, and the transcript has to show the letter as it was typed.
  for (const char* answer : {"S", "s"}) {
    DialogRun tax(std::string(answer) + "\r");
    // Every year starts at 7, so the zeros found later must have been written by the dialog and
    // are not left over from the zero preset.
    tax.inputs.tax_pct.fill(7_s);
    ASSERT_TRUE(tax.finishes(enter_tax));
    // Comparing the whole transcript proves that no change question follows the skip. After the
    // answer's own line end come two blank lines here, but only one in the inflation dialog.
    EXPECT_EQ(tax.t.stream.text, std::string(kTaxQuestion) + answer + "\n\n\n");
    // The loan's years start at 1, so the check leaves element 0 out.
    for (int y = 1; y <= kMaxYears; ++y) EXPECT_EQ(tax.inputs.tax_pct[y], 0_s) << y;

    DialogRun inflation(std::string(answer) + "\r");
    ASSERT_TRUE(inflation.finishes(enter_inflation));
    EXPECT_EQ(inflation.t.stream.text,
              std::string("\n"
                          "Enter estimate of current INFLATION RATE to calculate the cost\n"
                          "of the loan in today's dollars.  Enter S to skip this feature\n"
                          "(Example: 6% inflation entered as 6)\n"
                          "\n"
                          "Enter INFLATION estimate--> ") +
                  answer + "\n\n");
    // The first and the last year stand for the whole schedule here.
    EXPECT_EQ(inflation.inputs.inflation_pct[1], 0_s);
    EXPECT_EQ(inflation.inputs.inflation_pct[60], 0_s);
  }
}

// A schedule dialog run again starts from nothing: the earlier entries are gone.
TEST(RerunDialogs, DiscardEarlierEntries) {
  // One queue of keys serves all six dialog runs below. Each run reads up to its own closing s, so
  // the calls must keep the order of these lines; a missing answer would shift every later dialog
  // onto the wrong keys.
  DialogRun run(
      "10\r5\r12\r20\r8\rs\r"  // rates: 10, year 5 = 12, year 20 = 8
      "11\rs\r"                // again: 11 only
      "3\r2\r7\r1\rs\r"
      "s\r"  // points in years 3 and 7, then none
      "2\r900\rs\r"
      "4\r50\rs\r"  // direct costs in year 2, then year 4 only
  );
  ASSERT_TRUE(run.finishes(enter_rates));
  // Proves that the first run took effect: the 12 entered for year 5 is carried through year 19,
  // just before the 8 of year 20.
  EXPECT_EQ(run.inputs.rate_pct[19], 12_s);
  ASSERT_TRUE(run.finishes(enter_rates));
  // The second run gave only the first rate, so 11 has to reach year 60. Any 12 or 8 left over
  // would show that the schedule was not reset.
  for (int y = 1; y <= kMaxYears; ++y) EXPECT_EQ(run.inputs.rate_pct[y], 11_s) << y;

  ASSERT_TRUE(run.finishes(enter_points));
  EXPECT_EQ(run.inputs.points_pct[3], 2_s);
  ASSERT_TRUE(run.finishes(enter_points));
  // The second points run closes at once with s. The loop includes element 0, because the reset
  // covers the whole array.
  for (int y = 0; y <= kMaxYears; ++y) EXPECT_EQ(run.inputs.points_pct[y], 0_s) << y;

  // Both direct cost runs come before the checks: the 900 of year 2 has to be gone and the 50 of
  // year 4 present.
  ASSERT_TRUE(run.finishes(enter_direct_costs));
  ASSERT_TRUE(run.finishes(enter_direct_costs));
  EXPECT_EQ(run.inputs.direct_cost[2], 0_s);
  EXPECT_EQ(run.inputs.direct_cost[4], 50_s);
  // The other fields are left alone.
  EXPECT_EQ(run.inputs.period_years, 30_s);
  // The rate from the second rate run survives the four dialogs that followed it.
  EXPECT_EQ(run.inputs.rate_pct[1], 11_s);
}

// The first pass from dialog A to the first "Year--> ", on a terminal-like screen where the
// line editor shows each answer as it is typed.
TEST(FirstPass, FromThePeriodToTheFirstYearPrompt) {
  // The terminal-like console keeps a screen whose rows can be read back, so this test looks at
  // what remains visible and not at a transcript.
  TestConsole t(true);
  // Answers for the period, the principal and the first rate. Nothing is left for the year prompt,
  // so the input ends exactly there.
  t.keys.type("30\r100000\r12\r");
  // No operations are passed, so the program's own dialogs run. Running out of input still returns
  // 0.
  EXPECT_EQ(run_program(t.console), 0);
  // The banner has scrolled away; the run ended at "Year--> " with one line end.
  const std::vector<std::string> expected = {
      "Enter AMORTIZATION PERIOD (length) of loan in years? 30",
      "",
      "Enter LOAN PRINCIPAL  $100000",
      "",
      "Enter loan INTEREST RATE for first year",
      "(For example, 11.5% would be entered as 11.5)  Enter here--> 12",
      "",
      "If interest rate changes during loan period, enter the year",
      "that the new rate starts at and the new rate.",
      "*** NOTE:  FIRST YEAR OF LOAN IS YEAR 1. ***",
      "To skip to next input, type S for YEAR",
      "",
      "Year-->",
      "",
  };
  // Rows come back without trailing blanks, which is why the prompt "Year--> " is expected as
  // "Year-->".
  const auto rows = t.rows();
  // 14 is the number of expected lines. They fill the bottom of the text area, the last one being
  // the empty row left by the final line end.
  const std::vector<std::string> last(rows.begin() + Screen::kTextRows - 14,
                                      rows.begin() + Screen::kTextRows);
  EXPECT_EQ(last, expected);
  // The banner's last line and its two blank lines.
  EXPECT_EQ(rows[Screen::kTextRows - 17], "use and distribution.");
  EXPECT_EQ(rows[Screen::kTextRows - 16], "");
  EXPECT_EQ(rows[Screen::kTextRows - 15], "");
}

}  // namespace
}  // namespace lendscan
