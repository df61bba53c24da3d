// An export run: the failures of the scenarios, then the text of the chosen format.
#include "exports/export_run.hpp"

#include <utility>

#include "exports/comparison.hpp"
#include "exports/comparison_table.hpp"
#include "exports/csv_export.hpp"
#include "exports/json_export.hpp"

namespace lendscan {

namespace {

// The comparison of the scenarios that computed, or nothing with fewer than two.
void compare(ExportFormat format, const std::vector<ScenarioFigures>& scenarios,
             ExportOutput& out) {
  std::vector<ComparedScenario> compared;
  for (const ScenarioFigures& figures : scenarios) {
    if (!figures.failure) compared.push_back(compared_scenario(figures));
  }
  if (compared.size() < kMinCompared) return;
  try {
    const Comparison c = compare_scenarios(std::move(compared));
    out.text = format == ExportFormat::kComparison ? comparison_table(c) : comparison_json(c);
  } catch (const RunFailure& failure) {
    out.failures.push_back("comparison: " + failure.line());
  }
}

}  // namespace

ExportOutput export_scenarios(ExportFormat format, const std::vector<ScenarioFigures>& scenarios) {
  ExportOutput out;
  for (const ScenarioFigures& figures : scenarios) {
    if (figures.failure) out.failures.push_back(figures.name + ": " + figures.failure->line());
  }
  switch (format) {
    case ExportFormat::kCsv:
      out.text = csv_header();
      for (const ScenarioFigures& figures : scenarios) {
        if (!figures.failure) out.text += csv_rows(figures);
      }
      break;
    case ExportFormat::kJson:
      out.text = scenarios_json(scenarios);
      break;
    case ExportFormat::kComparison:
    case ExportFormat::kComparisonJson:
      compare(format, scenarios, out);
      break;
  }
  return out;
}

}  // namespace lendscan
