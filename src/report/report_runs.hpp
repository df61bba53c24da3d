#pragma once
// The two report runs, menu options S and P: their opening and closing dialogue, the
// computation, the report on its target, and the printer's own page counting.

#include <string>
#include <string_view>
#include <utility>

#include "console/console.hpp"
#include "console/output_target.hpp"
#include "inputs/input_rules.hpp"
#include "inputs/loan_inputs.hpp"
#include "model/cost_series.hpp"
#include "report/report_layout.hpp"

namespace lendscan {

inline constexpr unsigned char kFormFeed = 12;

// The printer run's paper: a printer target whose line ends are counted as they go to the
// port, and the page rules, which start a new page at the report's marks when the count of the
// current page's lines passes their limits.
class PrinterPages final : public ReportPager {
 public:
  explicit PrinterPages(PrinterPort& port) : counter_(port), printer_(counter_) {}

  // Where the report is written.
  PrinterTarget& target() noexcept { return printer_; }

  // Counts the lines written since the last mark, starting pages as they fill.
  void mark(ReportMark m) override;

  // A form feed with no line end, then an empty line; the count restarts at 1.
  void start_printer_page();

  // The lines of the current page, as the page rules count them.
  int page_line_count = 0;

 private:
  // Hands every byte on and counts the line ends (each goes out as CR LF) among them.
  class LineCounter final : public PrinterPort {
   public:
    explicit LineCounter(PrinterPort& port) : port_(port) {}
    void send(unsigned char byte) override {
      port_.send(byte);
      if (byte == '\n') ++lines_;
    }
    void finish_job() override { port_.finish_job(); }
    void cancel_job() noexcept override { port_.cancel_job(); }
    // The line ends since the last call.
    int take() noexcept { return std::exchange(lines_, 0); }

   private:
    PrinterPort& port_;
    int lines_ = 0;
  };

  LineCounter counter_;
  PrinterTarget printer_;
};

// Menu option S: computes `series` from `inputs` and writes the report to the screen between
// its two pauses.
void run_screen_report(Console& console, const LoanInputs& inputs, CostSeries& series);

// Menu option P: asks for the title (kept in `title`), computes `series` from `inputs` and
// prints the report as one job.
void run_printer_report(Console& console, const LoanInputs& inputs, CostSeries& series,
                        std::string& title);

// The printer run's job: the report with `title` on its heading line, its pages and the closing
// form feed, sent as one job. A failure cancels the job and is thrown on.
void print_report(PrinterPort& port, const LoanInputs& inputs, const CostSeries& series,
                  std::string_view title);

}  // namespace lendscan
