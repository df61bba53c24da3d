// The banner, the first pass with its separators, the main menu and the exit confirmation, run
// with operations that only note that they ran.
#include "flow/program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

// Each operation writes its own name on a line of the screen.
void note(Session& session, const char* name) {
  write_line(session.console.screen_target(), name);
}

Operations noting_operations() {
  Operations ops;
  ops.dialogs = {[](Session& s) { note(s, "A"); }, [](Session& s) { note(s, "B"); },
                 [](Session& s) { note(s, "C"); }, [](Session& s) { note(s, "D"); },
                 [](Session& s) { note(s, "E"); }, [](Session& s) { note(s, "F"); },
                 [](Session& s) { note(s, "G"); }};
  ops.prepare_report_strings = [](Session& s) { note(s, "prepare"); };
  ops.show_settings = [](Session& s) { note(s, "V"); };
  ops.run_printer_report = [](Session& s) { note(s, "P"); };
  ops.run_screen_report = [](Session& s) { note(s, "S"); };
  return ops;
}

const std::string kBanner =
    "\fLENDSCAN . . . A MORTGAGE COST ANALYSIS TOOL\n"
    "\n"
    "This program is capable of computing the overall costs of a\n"
    "home mortgage. The effect of variable interest rates, so called\n"
    "'points' or direct costs, the tax advantages of the loan, and\n"
    "the influence of inflation are all considered in the analysis.\n"
    "\n"
    "LENDSCAN version " +
    std::string(program_version()) +
    ", by the LENDSCAN developers\n"
    "Revision 1, of 22 December 2026\n"
    "\n"
    "See documentation file LENDSCAN.DOC for program features,\n"
    "capabilities, and instructions, plus restrictions on commercial\n"
    "use and distribution.\n"
    "\n"
    "\n";

const std::string kMenu =
    "\fA  changes      Amortization Period of loan\n"
    "B  changes      Loan Principal amount\n"
    "C  changes      Loan Interest Rate schedule\n"
    "D  changes      Tax Bracket schedule\n"
    "E  changes      Loan Points\n"
    "F  changes      Direct Costs\n"
    "G  changes      Inflation Rate schedule\n"
    "\n"
    "V  View current settings of inputs\n"
    "\n"
    "P  compute results and send outputo PRINTER\n"
    "S  compute results and send output to SCREEN\n"
    "\n"
    "X  Exit program\n"
    "\n"
    "\n"
    "Enter letter of desired option\n"
    "\n";

const std::string kCaution =
    "\n\n***CAUTION***\n\nAre you sure that you want to EXIT program? (Y/N)\n";

const std::string kFirstPass = "A\nB\n\nC\n\nD\nE\nF\nG\n\nStandby\nprepare\n";

class ProgramTest : public ::testing::Test {
 protected:
  int run(const ProgramStart& start = {}) { return run_program(t.console, start, ops); }

  TestConsole t{false};
  Operations ops = noting_operations();
};

TEST_F(ProgramTest, BannerThenFirstPassWithItsSeparatorsThenTheMenu) {
  t.keys.type("xy");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + kCaution + "\n");
}

TEST_F(ProgramTest, OptionLettersInEitherCaseRunTheirActionAndRedrawTheMenu) {
  t.keys.type("aGvpS");
  EXPECT_EQ(run(), 0);  // input ends at the menu
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + "A\n" + kMenu + "G\n" + kMenu + "V\n" +
                               kMenu + "P\n" + kMenu + "S\n" + kMenu + "\n");
}

TEST_F(ProgramTest, KeysThatAreNoOptionsChangeNothing) {
  t.keys.type("q1 \r");
  t.keys.type(Key::character(kBreakCode));
  t.keys.type(Key::left());
  t.keys.type(Key::named(KeyName::kFunction));
  t.keys.type(Key::character(0xE1));
  t.keys.type("b");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + "B\n" + kMenu + "\n");
}

TEST_F(ProgramTest, ExitConfirmationNoRedrawsTheMenuAndOtherKeysWaitOn) {
  t.keys.type("xnxqx\x03 y");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + kCaution + kMenu + kCaution + "\n");
}

TEST_F(ProgramTest, StandbyAndThePreparationComeOnceAndGFromTheMenuReturnsStraightToIt) {
  t.keys.type("gxy");
  run();
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + "G\n" + kMenu + kCaution + "\n");
}

// After S, a P runs the printer report: each menu choice runs its own report.
TEST_F(ProgramTest, SAndPEachRunTheirOwnReport) {
  t.keys.type("spsp");
  run();
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + "S\n" + kMenu + "P\n" + kMenu + "S\n" +
                               kMenu + "P\n" + kMenu + "\n");
}

// A start with inputs goes from the banner straight to the menu; those inputs are the ones the
// menu's operations see.
TEST_F(ProgramTest, AStartWithInputsShowsTheMenuAfterTheBanner) {
  ops.show_settings = [](Session& s) {
    write_line(s.console.screen_target(), s.inputs.period_years == Single(7) ? "7 years" : "?");
    write_line(s.console.screen_target(), s.report_title);
  };
  ProgramStart start;
  start.inputs = LoanInputs{};
  start.inputs->period_years = Single(7);
  start.report_title = "MY HOUSE";
  t.keys.type("v");
  EXPECT_EQ(run(start), 0);
  // The report strings are still prepared once, before the first menu.
  EXPECT_EQ(t.stream.text, kBanner + "prepare\n" + kMenu + "7 years\nMY HOUSE\n" + kMenu + "\n");
}

// The change hook hears of the first pass, of every dialog run from the menu and of a new
// printer title, each time with the inputs and the title as they stand; not of S, V, X or N.
TEST_F(ProgramTest, TheChangeHookHearsOfEveryChangeOfTheInputsOrTheTitle) {
  ops.dialogs[1] = [](Session& s) { s.inputs.principal = s.inputs.principal + Single(1); };
  ops.run_printer_report = [](Session& s) { s.report_title += "T"; };
  std::vector<std::string> heard;
  ProgramStart start;
  start.on_change = [&](const LoanInputs& inputs, std::string_view title) {
    heard.push_back(std::to_string(static_cast<int>(inputs.principal.to_double())) + " " +
                    std::string(title));
  };
  t.keys.type("bsvxnpa");
  run(start);
  EXPECT_EQ(heard, (std::vector<std::string>{"1 ", "2 ", "2 T", "2 T"}));
}

TEST_F(ProgramTest, AReportRunThatKeepsTheTitleIsNoChange) {
  std::vector<std::string> heard;
  ProgramStart start;
  start.on_change = [&](const LoanInputs&, std::string_view title) { heard.emplace_back(title); };
  start.inputs = LoanInputs{};
  start.report_title = "SAME";
  t.keys.type("p");
  run(start);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ProgramTest, UnattachedOperationsDoNothing) {
  const Operations none{};
  t.keys.type("abcdefgpsvxy");
  EXPECT_EQ(run_program(t.console, {}, none), 0);
  std::string menus;
  for (int i = 0; i < 10; ++i) menus += kMenu;
  // The separators of the first pass are the flow's own and stay.
  EXPECT_EQ(t.stream.text, kBanner + "\n\n\nStandby\n" + menus + kMenu + kCaution + "\n");
}

TEST_F(ProgramTest, AFailureThatReachesTheTopEndsTheRunWithItsFailureLine) {
  ops.run_screen_report = [](Session&) {
    throw RunFailure(FailureKind::kOverflow, {home::kCostModel, 3});
  };
  t.keys.type("s");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + "\nOverflow at address 0C01:0003\n\n");
}

}  // namespace
}  // namespace lendscan
