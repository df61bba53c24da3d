#pragma once
// The program-wide state of one run.

#include <string>

#include "console/console.hpp"
#include "inputs/loan_inputs.hpp"
#include "model/cost_series.hpp"

namespace lendscan {

enum class ReportTarget { kPrinter, kScreen };

struct Session {
  explicit Session(Console& console_in) : console(console_in) {}

  Console& console;
  LoanInputs inputs;
  CostSeries series;
  std::string report_title;  // kept between printer runs; empty until first entered
  bool menu_mode = false;    // false during the first pass, true from the first menu on
  ReportTarget report_target = ReportTarget::kPrinter;
};

}  // namespace lendscan
