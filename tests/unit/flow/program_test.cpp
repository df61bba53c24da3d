// The banner, the first pass with its separators, the main menu and the exit confirmation, run
// with operations that only note that they ran.
#include "flow/program.hpp"

#include <gtest/gtest.h>

#include <string>

#include "test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

// What the attached operations saw; reset by every test.
std::string ran;

void note(Session& session, const char* name) {
  ran += name;
  ran += session.menu_mode ? "+" : "-";
  if (session.report_target == ReportTarget::kScreen) ran += "(screen)";
  ran += ' ';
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
    "\n" +
    std::string(kCreditLine1) + "\n" + kCreditLine2 +
    "\n"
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
  void SetUp() override { ran.clear(); }
  int run() { return run_program(t.console, ops); }

  TestConsole t{false};
  Operations ops = noting_operations();
};

TEST_F(ProgramTest, BannerThenFirstPassWithItsSeparatorsThenTheMenu) {
  t.keys.type("xy");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + kCaution + "\n");
  EXPECT_EQ(ran, "A- B- C- D- E- F- G- prepare- ");
}

TEST_F(ProgramTest, OptionLettersInEitherCaseRunTheirActionAndRedrawTheMenu) {
  t.keys.type("aGvpS");
  EXPECT_EQ(run(), 0);  // input ends at the menu
  ran.erase(0, std::string("A- B- C- D- E- F- G- prepare- ").size());
  EXPECT_EQ(ran, "A+ G+ V+ P+ S+(screen) ");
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
  EXPECT_EQ(ran, "A- B- C- D- E- F- G- prepare- G+ ");
  EXPECT_EQ(t.stream.text, kBanner + kFirstPass + kMenu + "G\n" + kMenu + kCaution + "\n");
}

TEST_F(ProgramTest, TheTargetIsPrinterAgainAfterAScreenReport) {
  t.keys.type("sp");
  run();
  EXPECT_NE(ran.find("S+(screen) P+ "), std::string::npos) << ran;
}

TEST_F(ProgramTest, UnattachedOperationsDoNothing) {
  const Operations none{};
  t.keys.type("abcdefgpsvxy");
  EXPECT_EQ(run_program(t.console, none), 0);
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
