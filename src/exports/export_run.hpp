#pragma once
// One export run over the scenarios given: the text for standard output of --csv, --json and
// --compare.

#include <string>
#include <vector>

#include "exports/scenario_figures.hpp"

namespace lendscan {

enum class ExportFormat {
  kCsv,             // the year figures of every scenario
  kJson,            // the same with inputs and totals
  kComparison,      // the comparison table and its sentences
  kComparisonJson,  // the comparison in JSON
};

// The scenarios in the order given. One whose computation failed is left out of the CSV and the
// comparison; the JSON holds its failure in place of its years. A comparison needs two scenarios
// that computed: with fewer the text is empty. Throws RunFailure as compare_scenarios does.
std::string export_scenarios(ExportFormat format, const std::vector<ScenarioFigures>& scenarios);

}  // namespace lendscan
