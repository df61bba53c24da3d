#pragma once
// The year figures of scenarios as CSV (RFC 4180): a header, then one row per scenario and year.

#include <string>
#include <string_view>

#include "exports/scenario_figures.hpp"

namespace lendscan {

// "scenario,year,interest_rate,...,cum_cash_flow_deflated" and its line end.
std::string csv_header();

// Years 1 to the period of a computed scenario, one row each; every figure is the shortest decimal
// that reads back to it. Lines end in CR LF.
std::string csv_rows(const ScenarioFigures& figures);

// The text as one field: in double quotes, its quotes doubled, when it holds a comma, a quote or a
// line break; otherwise as it is.
std::string csv_field(std::string_view text);

}  // namespace lendscan
