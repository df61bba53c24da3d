// The printer's page counting, and the two report runs with their pauses, title and failures.
#include "report/report_runs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "report/loan_fixture.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::plain_loan;
using testing::TestConsole;

// The printed lines of each page: the bytes cut at every form feed, lines counted by CR LF.
std::vector<long> lines_per_page(const std::string& bytes) {
  std::vector<long> pages;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find('\f', start);
    const std::string page = bytes.substr(start, end - start);
    long lines = 0;
    for (std::size_t at = 0; (at = page.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    pages.push_back(lines);
    if (end == std::string::npos) return pages;
    start = end + 1;
  }
}

// Worked out from the counting rules: after the heading block and the table 1 header the count
// is 10; a row counts 1; the table 1 closing lines 3 (break above 45 after them), the table 2
// header 5, its closing lines 2, the separator 2 (break above 43 after it), the table 3 header
// 6, the closing block is preceded by a break above 46; any count above 50 breaks at once.
// A new page starts with one empty line, counted 1.
struct PagingCase {
  int years;
  std::vector<long> pages;
};

TEST(PrinterPages, BreaksPagesWhereTheCountsSay) {
  const PagingCase cases[] = {
      // 10 + 30 + 2 + 5 lines, then the third table 2 row brings the count to 51.
      {30, {50, 51, 22}},
      // The count is 45 after the table 1 closing lines: no break; 51 at the first table 2 row.
      {32, {50, 51, 28}},
      // 46 after the table 1 closing lines: table 2 starts a page.
      {33, {45, 51, 36}},
      // 48 after table 1, 45 after the separator: tables 2 and 3 each start a page.
      {35, {47, 45, 46}},
      // 50 after the last table 1 row, 53 after its closing lines; 47 after the last table 3
      // row, so the closing block is a page of its own.
      {40, {52, 50, 47, 5}},
      // The 41st table 1 row brings the count to 51.
      {41, {51, 51, 50, 5}},
      {60, {51, 50, 51, 51, 12}},
      {1, {34}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    TestConsole t;
    PrinterPages pages(t.printer);
    write_report(pages.target(), plain_loan(c.years, Single(1000), Single(10)), CostSeries{}, {},
                 &pages);
    const std::string& bytes = t.printer.unfinished();
    EXPECT_EQ(lines_per_page(bytes), c.pages);
    // Every break is a form feed directly followed by the new page's empty line.
    for (std::size_t at = 0; (at = bytes.find('\f', at)) != std::string::npos; ++at)
      EXPECT_EQ(bytes.substr(at, 3), "\f\r\n");
  }
}

// Values too wide for their fields make rows longer than a line, which the printer breaks on its
// own; the page rules still count each row as one line, so the pages break after the same rows
// as those of a report of ordinary values.
TEST(PrinterPages, CountARowAsOneLineWhenItsValuesOverflowTheirFields) {
  const auto form_feeds_after_rows = [](Single principal) {
    TestConsole t;
    PrinterPages pages(t.printer);
    LoanInputs in = plain_loan(60, principal, Single(10));
    CostSeries series;
    compute_cost_series(in, series);
    write_report(pages.target(), in, series, {}, &pages);
    // The line ends that the report wrote before each form feed, wrapped rows counted once.
    const std::string& bytes = t.printer.unfinished();
    std::vector<long> rows;
    long ends = 0;
    int column = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\f') rows.push_back(ends);
      if (bytes[i] == '\r') {
        // The printer's own line end follows the 80th character of a line at once.
        if (column != kLineWidth) ++ends;
        column = 0;
      } else if (static_cast<unsigned char>(bytes[i]) >= 32) {
        ++column;
      }
    }
    return rows;
  };
  const std::vector<long> ordinary = form_feeds_after_rows(Single(1000));
  EXPECT_EQ(ordinary.size(), 4u);
  EXPECT_EQ(form_feeds_after_rows(Single::from_double(1e13)), ordinary);
}

// A stream-like test console, with a 1-year loan of 100000 at 12 %, and the two runs on it.
struct RunFixture {
  std::string screen_text() const { return t.stream.text; }
  void screen_run() { run_screen_report(t.console, inputs, series); }
  void printer_run() { run_printer_report(t.console, inputs, series, title); }

  TestConsole t{false};
  LoanInputs inputs = plain_loan(1, Single(100000), Single(12));
  CostSeries series;
  std::string title;
};

constexpr std::string_view kHeading = "'LENDSCAN' ANALYSIS                ";

TEST(ScreenRun, PausesBeforeAndAfterTheReportAndOnlyTheSpaceBarEndsIt) {
  RunFixture f;
  f.title = "FOR THE PRINTER ONLY";
  f.t.keys.type("q");          // starts the output
  f.t.keys.type("xZ\r\x03 ");  // ignored, then the space bar
  f.t.keys.type("N");          // left for the menu
  f.screen_run();

  const std::string text = f.screen_text();
  const std::string opening =
      "\n\n\nPlease wait...\n"
      "\fOutput ready. Hit any key to start, CTRL-S or PAUSE to suspend.\n"
      "\f" +
      std::string(kHeading) + "\n\nABBREVIATIONS";
  EXPECT_EQ(text.substr(0, opening.size()), opening);
  const std::regex closing(
      "[\\s\\S]*\nTOTAL LOAN COST WITH INFLATION = [^\n]*\n\nHit SPACEBAR to continue\n");
  EXPECT_TRUE(std::regex_match(text, closing));
  EXPECT_EQ(text.find("FOR THE PRINTER ONLY"), std::string::npos);
  EXPECT_TRUE(f.t.printer.jobs().empty());
  EXPECT_EQ(f.t.console.wait_key(), 'N');
}

TEST(PrinterRun, AsksForTheTitleAndPrintsOneJobEndingInAFormFeed) {
  RunFixture f;
  const std::string forty(40, 'T');
  f.t.keys.type(forty + "X\r");  // 41 characters
  f.t.keys.type(forty + "\r");
  f.t.keys.type("N");
  f.printer_run();

  EXPECT_EQ(f.screen_text(), "\n\nEnter Optional TITLE\n(No commas, 40 characters max)--->" +
                                 forty +
                                 "X\nToo long, Re-enter\n"
                                 "Enter Optional TITLE\n(No commas, 40 characters max)--->" +
                                 forty + "\n\nPlease wait...\nYou should be getting output now\n");
  ASSERT_EQ(f.t.printer.jobs().size(), 1u);
  const std::string& job = f.t.printer.jobs()[0];
  EXPECT_EQ(job.substr(0, kHeading.size() + 44), std::string(kHeading) + forty + "\r\n\r\n");
  ASSERT_GE(job.size(), 3u);
  EXPECT_EQ(job.substr(job.size() - 3), "\r\n\f");
  EXPECT_EQ(std::count(job.begin(), job.end(), '\f'), 1);
  EXPECT_EQ(f.title, forty);
  EXPECT_EQ(f.t.console.wait_key(), 'N');
}

// The screen run after a printer run shows no title; a printer run after a screen run prints.
TEST(ReportRuns, TheTitleBelongsToThePrinterOnly) {
  RunFixture f;
  f.t.keys.type("MY HOUSE\r");
  f.printer_run();
  f.t.keys.type("  ");
  f.screen_run();
  f.t.keys.type("\r");  // the title is asked every time; an empty answer is an empty title
  f.printer_run();

  ASSERT_EQ(f.t.printer.jobs().size(), 2u);
  EXPECT_EQ(f.t.printer.jobs()[0].substr(0, kHeading.size() + 10),
            std::string(kHeading) + "MY HOUSE\r\n");
  EXPECT_EQ(f.t.printer.jobs()[1].substr(0, kHeading.size() + 2), std::string(kHeading) + "\r\n");
  EXPECT_NE(f.screen_text().find("\f" + std::string(kHeading) + "\n"), std::string::npos);
  // Both printer runs wrote the same report apart from the title.
  EXPECT_EQ(f.t.printer.jobs()[0].substr(kHeading.size() + 8),
            f.t.printer.jobs()[1].substr(kHeading.size()));
}

// The line before a wait that is not a wait for a key is shown before the wait begins: "Please
// wait..." before the computation, "You should be getting output now" before the printer's first
// byte, which may keep a slow print server waiting.
TEST(ReportRuns, TheLineBeforeEachWaitIsShownAtOnce) {
  for (const bool printer_run : {false, true}) {
    SCOPED_TRACE(printer_run ? "printer" : "screen");
    RunFixture f;
    std::vector<std::string> shown;  // the screen's last line and the bytes printed, at each
    f.t.display.on_present = [&] {
      const std::string& text = f.screen_text();
      const std::size_t end = text.find_last_not_of('\n');
      const std::size_t start = text.rfind('\n', end);
      shown.push_back(text.substr(start + 1, end - start) + " | " +
                      std::to_string(f.t.printer.unfinished().size()));
    };
    f.t.keys.type(printer_run ? "\r" : "q ");
    if (printer_run)
      f.printer_run();
    else
      f.screen_run();
    const std::vector<std::string> expected =
        printer_run
            ? std::vector<std::string>{"Please wait... | 0", "You should be getting output now | 0"}
            : std::vector<std::string>{"Please wait... | 0"};
    EXPECT_EQ(shown, expected);
  }
}

// A failure in a run: its report, one pause, and back to the menu with the inputs as they were.
struct FailureCase {
  const char* name;
  int rate;
  int inflation;
  bool printer_run;
  std::size_t printer_fails_after;  // 0: the printer works
  const char* last_line_before;
  const char* failure_line;  // a pattern
};

TEST(ReportRuns, AFailureIsReportedAndTheRunGoesBackToTheMenu) {
  const FailureCase cases[] = {
      {"screen, rate 0", 0, 0, false, 0, "Please wait...",
       "Division by zero at address 0C01:[0-9A-F]{4}"},
      {"screen, inflation -100", 12, -100, false, 0, "Please wait...",
       "Division by zero at address 0C01:[0-9A-F]{4}"},
      {"printer, rate 0", 0, 0, true, 0, "Please wait...",
       "Division by zero at address 0C01:[0-9A-F]{4}"},
      {"printer fault", 12, 0, true, 500, "You should be getting output now",
       "Device Fault at address 0E01:0001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    f.inputs.rate_pct[1] = Single(c.rate);
    f.inputs.inflation_pct[1] = Single(c.inflation);
    const LoanInputs before = f.inputs;
    if (c.printer_fails_after > 0)
      f.t.printer.fail_after(c.printer_fails_after, FailureKind::kDeviceFault);
    if (c.printer_run) f.t.keys.type("\r");
    f.t.keys.type("qN");
    if (c.printer_run)
      f.printer_run();
    else
      f.screen_run();

    const std::string text = f.screen_text();
    const std::regex ending(std::string("[\\s\\S]*\n") + c.last_line_before + "\n\n" +
                            c.failure_line + "\n\nHit any key to continue\n");
    EXPECT_TRUE(std::regex_match(text, ending)) << text;
    EXPECT_TRUE(f.t.printer.jobs().empty());
    EXPECT_EQ(f.t.printer.cancelled(), c.printer_fails_after > 0 ? 1 : 0);
    EXPECT_EQ(f.t.console.wait_key(), 'N');
    EXPECT_EQ(f.inputs.rate_pct, before.rate_pct);
    EXPECT_EQ(f.inputs.inflation_pct, before.inflation_pct);
  }
}

}  // namespace
}  // namespace lendscan
