// A scenario's figures: the cost model's series and the report's totals, as one value.
#include "exports/scenario_figures.hpp"

#include <utility>

namespace lendscan {

ScenarioFigures compute_figures(std::string name, const LoanInputs& inputs, std::string title) {
  ScenarioFigures figures;
  figures.name = std::move(name);
  figures.inputs = inputs;
  figures.title = std::move(title);
  try {
    compute_cost_series(figures.inputs, figures.series);
    figures.totals = sum_report_totals(figures.inputs, figures.series);
  } catch (const RunFailure& failure) {
    figures.failure = failure;
  }
  return figures;
}

}  // namespace lendscan
