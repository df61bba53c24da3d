#pragma once
// The two report runs, menu options S and P: their opening and closing dialogue, the
// computation, the report on its target, and the printer's own page counting.

#include <string>

#include "console/console.hpp"
#include "console/output_target.hpp"
#include "inputs/input_rules.hpp"
#include "inputs/loan_inputs.hpp"
#include "model/cost_series.hpp"
#include "report/report_layout.hpp"

namespace lendscan {

inline constexpr unsigned char kFormFeed = 12;

// The printer run's pages: it counts the lines of the current page at the report's marks and
// starts a new page when the count passes its limits.
class PrinterPages final : public ReportPager {
 public:
  explicit PrinterPages(PrinterTarget& printer) : printer_(printer) {}

  // Counts the lines that the report has just written before `m`, starting pages as they fill.
  void mark(ReportMark m) override;

  // Counts one line; a count above 50 starts a new page.
  void count_printer_line();
  // A form feed with no line end, then an empty line; the count restarts at 1.
  void start_printer_page();

  int page_line_count = 0;

 private:
  PrinterTarget& printer_;
};

// Menu option S: computes `series` from `inputs` and writes the report to the screen between
// its two pauses.
void run_screen_report(Console& console, const LoanInputs& inputs, CostSeries& series);

// Menu option P: asks for the title (kept in `title`), computes `series` from `inputs` and
// prints the report as one job.
void run_printer_report(Console& console, const LoanInputs& inputs, CostSeries& series,
                        std::string& title);

}  // namespace lendscan
