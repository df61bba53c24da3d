#pragma once
// The scenarios and the comparison as JSON: every figure the CSV holds, under the same names, with
// each scenario's inputs as its file holds them and the report's totals.

#include <string>
#include <vector>

#include "exports/comparison.hpp"
#include "exports/scenario_figures.hpp"

namespace lendscan {

// One array, an object per scenario: "scenario" (its file name), "inputs", then "years" and
// "totals", or "failure" ({"text", "address"}) for a computation that failed.
std::string scenarios_json(const std::vector<ScenarioFigures>& scenarios);

// One object: "scenarios" (the names), "years" (both cumulative net costs of each scenario, year
// by year), "least" (the lowest final cost and who has it) and "pairs" (each verdict with its
// sentence), nominal before deflated.
std::string comparison_json(const Comparison& comparison);

}  // namespace lendscan
