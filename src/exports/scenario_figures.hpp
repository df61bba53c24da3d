#pragma once
// One scenario computed for the exports and the comparison: its inputs, its year series and the
// report's totals, or the failure that stopped the computation.

#include <optional>
#include <string>

#include "console/run_failure.hpp"
#include "inputs/loan_inputs.hpp"
#include "model/cost_series.hpp"
#include "report/report_layout.hpp"

namespace lendscan {

struct ScenarioFigures {
  std::string name;  // the file name as given on the command line
  LoanInputs inputs;
  std::string title;  // the printer run's title the file holds, or empty
  CostSeries series;
  ReportTotals totals{};
  std::optional<RunFailure> failure;  // set: series and totals are not to be read

  // Years 1 to years() are computed.
  int years() const { return round_to_whole(inputs.period_years); }
};

// Computes the series and then the totals; a failure of either is kept, not thrown.
ScenarioFigures compute_figures(std::string name, const LoanInputs& inputs, std::string title = {});

}  // namespace lendscan
