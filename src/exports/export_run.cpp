// An export run: the text of the chosen format over the scenarios given.
#include "exports/export_run.hpp"

#include <utility>

#include "exports/comparison.hpp"
#include "exports/comparison_table.hpp"
#include "exports/csv_export.hpp"
#include "exports/json_export.hpp"

namespace lendscan {

namespace {

// The comparison of the scenarios that computed, or nothing with fewer than two.
std::string compare(ExportFormat format, const std::vector<ScenarioFigures>& scenarios) {
  std::vector<ComparedScenario> compared;
  for (const ScenarioFigures& figures : scenarios) {
    if (!figures.failure) compared.push_back(compared_scenario(figures));
  }
  if (compared.size() < kMinCompared) return "";
  const Comparison c = compare_scenarios(std::move(compared));
  return format == ExportFormat::kComparison ? comparison_table(c) : comparison_json(c);
}

}  // namespace

std::string export_scenarios(ExportFormat format, const std::vector<ScenarioFigures>& scenarios) {
  switch (format) {
    case ExportFormat::kCsv: {
      std::string text = csv_header();
      for (const ScenarioFigures& figures : scenarios) {
        if (!figures.failure) text += csv_rows(figures);
      }
      return text;
    }
    case ExportFormat::kJson:
      return scenarios_json(scenarios);
    case ExportFormat::kComparison:
    case ExportFormat::kComparisonJson:
      return compare(format, scenarios);
  }
  return "";
}

}  // namespace lendscan
