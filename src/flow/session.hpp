#pragma once
// The program-wide state of one run.

#include <string>

#include "console/console.hpp"
#include "inputs/loan_inputs.hpp"
#include "model/cost_series.hpp"

namespace lendscan {

struct Session {
  explicit Session(Console& console_in) : console(console_in) {}

  Console& console;
  LoanInputs inputs;
  CostSeries series;
  std::string report_title;  // the printer run's title; empty until first entered
};

}  // namespace lendscan
