#pragma once
// One export run over the scenarios given: the text for standard output and the failures to
// report, for --csv, --json and --compare.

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

struct ExportOutput {
  std::string text;                   // for standard output
  std::vector<std::string> failures;  // "zero.toml: Division by zero at address 0C01:0002"
};

// The scenarios in the order given. One whose computation failed is reported and left out of the
// CSV and the comparison; the JSON holds its failure in place of its years. A comparison needs
// two scenarios that computed: with fewer its text is empty.
ExportOutput export_scenarios(ExportFormat format, const std::vector<ScenarioFigures>& scenarios);

}  // namespace lendscan
