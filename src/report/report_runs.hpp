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

// The printer run's paper: the printer target under a counter of the line ends the report
// writes, and the page rules, which start a new page at the report's marks when the count of the
// current page's lines passes their limits. A line end that the printer makes on its own, after
// the 80th character of a row too wide for its fields, is no line of the report: a row counts as
// one line, however wide its values.
class PrinterPages final : public ReportPager {
 public:
  explicit PrinterPages(PrinterPort& port) : printer_(port), counter_(printer_) {}

  // Where the report is written.
  OutputTarget& target() noexcept { return counter_; }
  // The printer under it, for the closing form feed and the end of the job.
  PrinterTarget& printer() noexcept { return printer_; }

  // Counts the lines written since the last mark, starting pages as they fill.
  void mark(ReportMark m) override;

  // A form feed with no line end, then an empty line; the count restarts at 1.
  void start_printer_page();

  // The lines of the current page, as the page rules count them.
  int page_line_count = 0;

 private:
  // Hands everything on to the printer and counts the line ends written to it.
  class LineCounter final : public OutputTarget {
   public:
    explicit LineCounter(OutputTarget& out) : out_(out) {}
    int width() const override { return out_.width(); }
    int column() const override { return out_.column(); }
    void write_char(unsigned char c) override { out_.write_char(c); }
    void write_chars(std::string_view text) override { out_.write_chars(text); }
    void end_line() override {
      out_.end_line();
      ++lines_;
    }
    // The line ends since the last call.
    int take() noexcept { return std::exchange(lines_, 0); }

   private:
    OutputTarget& out_;
    int lines_ = 0;
  };

  PrinterTarget printer_;
  LineCounter counter_;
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
