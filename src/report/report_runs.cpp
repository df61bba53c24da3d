// The screen and printer report runs and the printer's page counting.
#include "report/report_runs.hpp"

#include <optional>

#include "console/line_input.hpp"
#include "console/scroll_back.hpp"

namespace lendscan {

namespace {

// The count above which a page is full at any mark.
constexpr int kPageLines = 50;

// The count above which a new page starts after the mark, before what follows it: the end of
// table 1, the separator before table 3 and the last row of table 3 have limits of their own.
constexpr int page_limit_before(ReportMark m) {
  switch (m) {
    case ReportMark::kTable1End:
      return 45;
    case ReportMark::kSeparator:
      return 43;
    case ReportMark::kClosingStart:
      return 46;
    default:
      return kPageLines;
  }
}

}  // namespace

void PrinterPages::mark(ReportMark m) {
  page_line_count += counter_.take();
  // The two closing lines of table 1 count as three.
  if (m == ReportMark::kTable1End) ++page_line_count;
  if (page_line_count > kPageLines) start_printer_page();
  if (page_line_count > page_limit_before(m)) start_printer_page();
}

void PrinterPages::start_printer_page() {
  printer_.write_char(kFormFeed);
  write_line(printer_);
  page_line_count = 1;
}

namespace {

// The run's opening on the screen, after the menu: two empty lines.
void write_opening(OutputTarget& screen) {
  write_line(screen);
  write_line(screen);
}

// A line that tells of a wait, shown at once: what follows may keep the screen from being drawn
// for a while (a print server slow to answer).
void announce(Console& console, std::string_view text) {
  write_line(console.screen_target(), text);
  console.display().present();
}

// "Please wait..." and the computation of the year series.
void compute(Console& console, const LoanInputs& inputs, CostSeries& series) {
  write_line(console.screen_target());
  announce(console, "Please wait...");
  compute_cost_series(inputs, series);
}

// The failure report and its pause; the menu follows with every input as it was.
void report_run_failure(Console& console, const RunFailure& failure) {
  console.report_failure(failure);
  write_line(console.screen_target(), "Hit any key to continue");
  console.wait_key();
}

// The title for the printer's heading line, asked again until it has at most 40 characters.
std::string ask_title(Console& console) {
  for (;;) {
    write_line(console.screen_target(), "Enter Optional TITLE");
    std::string title = prompt_text(console, "(No commas, 40 characters max)--->", false);
    if (title.size() <= kMaxTitleLength) return title;
    write_line(console.screen_target(), "Too long, Re-enter");
  }
}

}  // namespace

void run_screen_report(Console& console, const LoanInputs& inputs, CostSeries& series) {
  OutputTarget& screen = console.screen_target();
  write_opening(screen);
  try {
    compute(console, inputs, series);
    console.clear_screen();
    write_line(screen, "Output ready. Hit any key to start, CTRL-S or PAUSE to suspend.");
    console.wait_key();
    console.clear_screen();
    // Where the end pause can show the whole report again, the rows it scrolls off are kept till
    // then; a stream has written them out already.
    std::optional<HistoryMark> history;
    if (console.display().scrolls_back()) history.emplace(console.screen());
    // The screen's heading line never carries the printer's title.
    write_report(screen, inputs, series, {});
    write_line(screen);
    write_line(screen, "Hit SPACEBAR to continue");
    wait_for_space_scrolling_back(console);
  } catch (const RunFailure& failure) {
    report_run_failure(console, failure);
  }
}

void run_printer_report(Console& console, const LoanInputs& inputs, CostSeries& series,
                        std::string& title) {
  OutputTarget& screen = console.screen_target();
  write_opening(screen);
  title = ask_title(console);
  try {
    compute(console, inputs, series);
  } catch (const RunFailure& failure) {
    report_run_failure(console, failure);
    return;
  }
  announce(console, "You should be getting output now");
  try {
    print_report(console.printer_port(), inputs, series, title);
  } catch (const RunFailure& failure) {
    report_run_failure(console, failure);
  }
}

void print_report(PrinterPort& port, const LoanInputs& inputs, const CostSeries& series,
                  std::string_view title) {
  PrinterPages pages(port);
  PrinterTarget& printer = pages.printer();
  try {
    write_report(pages.target(), inputs, series, title, &pages);
    printer.write_char(kFormFeed);
    printer.finish_job();
  } catch (const RunFailure&) {
    // What was sent of this report is thrown away; nothing of it is printed.
    printer.cancel_job();
    throw;
  }
}

}  // namespace lendscan
