// The reports of a scenario without the dialogs: the computation, then the report written to a
// screen of its own or sent as a printer job, by the same code as the S and P runs.
#include "scenario/batch_reports.hpp"

#include "console/output_target.hpp"
#include "console/screen.hpp"
#include "console/screen_text.hpp"
#include "model/cost_series.hpp"
#include "report/report_layout.hpp"
#include "report/report_runs.hpp"

namespace lendscan {

std::string screen_report_text(const LoanInputs& inputs) {
  CostSeries series;
  compute_cost_series(inputs, series);
  Screen screen(kLineWidth);
  ScreenText text;
  screen.add_listener(&text);
  ScreenTarget target(screen);
  // The screen's heading line never carries the printer's title.
  write_report(target, inputs, series, {});
  return std::move(text.text);
}

void print_scenario_report(PrinterPort& port, const LoanInputs& inputs, std::string_view title) {
  CostSeries series;
  compute_cost_series(inputs, series);
  print_report(port, inputs, series, title);
}

}  // namespace lendscan
