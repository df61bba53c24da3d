// The JSON exports: scenario objects with their inputs, years and totals, and the comparison.
#include "exports/json_export.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "exports/json_writer.hpp"
#include "exports/year_columns.hpp"

namespace lendscan {

namespace {

// A schedule as the scenario file holds it: "year": value for each entry, no table without one.
void schedule(JsonWriter& json, std::string_view name, const YearSeries& values,
              ScheduleKind kind) {
  // The years are looked up before the key is written, because a key without a value would break
  // the JSON.
  const std::vector<std::size_t> years = entry_years(values, kind);
  if (years.empty()) return;
  json.key(name);
  json.open_object();
  for (const std::size_t y : years) {
    // JSON member names must be strings, so the year 3 is written as "3".
    json.key(std::to_string(y));
    json.number(values[y]);
  }
  json.close();
}

// Runs for failed scenarios too, so it reads only what was given, never the series or totals.
// Title and schedules are left out when empty; period and principal are always there.
void inputs(JsonWriter& json, const ScenarioFigures& figures) {
  const LoanInputs& in = figures.inputs;
  json.key("inputs");
  json.open_object();
  json.key("period");
  json.number(in.period_years);
  json.key("principal");
  json.number(in.principal);
  if (!figures.title.empty()) {
    json.key("title");
    json.string(figures.title);
  }
  schedule(json, "rate", in.rate_pct, ScheduleKind::kCarried);
  schedule(json, "tax", in.tax_pct, ScheduleKind::kSkippable);
  schedule(json, "points", in.points_pct, ScheduleKind::kPerYear);
  schedule(json, "direct", in.direct_cost, ScheduleKind::kPerYear);
  schedule(json, "inflation", in.inflation_pct, ScheduleKind::kSkippable);
  json.close();
}

// Call it only for a scenario without a failure, since it reads the computed series. Walking
// kYearColumns gives the members the same names and order as the CSV columns.
void years(JsonWriter& json, const ScenarioFigures& figures) {
  json.key("years");
  json.open_array();
  for (int y = 1; y <= figures.years(); ++y) {
    json.open_object();
    json.key("year");
    json.whole(y);
    for (const YearColumn& column : kYearColumns) {
      json.key(column.name);
      json.number(column.value(figures, static_cast<std::size_t>(y)));
    }
    json.close();
  }
  json.close();
}

// Each total under the name of the column it sums.
void totals(JsonWriter& json, const ReportTotals& t) {
  // The names are matched to kYearColumns by hand, so renaming a column there does not rename its
  // total here. The order of this list is the order in the output.
  const std::pair<std::string_view, Single> sums[] = {
      {"points_cost", t.total_points_cost},
      {"direct_cost", t.total_direct_cost},
      {"interest_paid", t.total_interest},
      {"interest_and_points", t.total_interest_and_points},
      {"tax_deduction", t.total_tax_deduction},
      {"principal_paid", t.total_principal_paid},
      {"cash_flow", t.total_cost_nominal},
      {"cash_flow_deflated", t.total_cost_deflated},
  };
  json.key("totals");
  json.open_object();
  for (const auto& [name, sum] : sums) {
    json.key(name);
    json.number(sum);
  }
  json.close();
}

// Takes the place of both "years" and "totals" in the scenario's object.
void failure(JsonWriter& json, const RunFailure& f) {
  json.key("failure");
  json.open_object();
  json.key("text");
  json.string(failure_text(f.kind()));
  json.key("address");
  json.string(format_location(f.location()));
  json.close();
}

std::string_view dollars_name(Dollars dollars) {
  return dollars == Dollars::kNominal ? "nominal" : "deflated";
}

std::string_view standing_name(Standing standing) {
  switch (standing) {
    case Standing::kSameEveryYear:
      return "same_every_year";
    case Standing::kSameAtEnd:
      return "same_at_end";
    case Standing::kLessEveryYear:
      return "less_every_year";
    case Standing::kLessFromYear:
      return "less_from_year";
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler can warn
  // when a new standing is not handled above.
  return "";
}

// Turns indexes into c.scenarios into an array of names, in the order of `which`; each index must
// be in range.
void names(JsonWriter& json, std::string_view key, const Comparison& c,
           const std::vector<std::size_t>& which) {
  json.key(key);
  json.open_array();
  for (const std::size_t i : which) json.string(c.scenarios[i].name);
  json.close();
}

}  // namespace

std::string scenarios_json(const std::vector<ScenarioFigures>& scenarios) {
  JsonWriter json;
  json.open_array();
  for (const ScenarioFigures& figures : scenarios) {
    json.open_object();
    json.key("scenario");
    json.string(figures.name);
    inputs(json, figures);
    // After a failure the series and totals are not to be read, so the object gets either the
    // failure or the figures, never both.
    if (figures.failure) {
      failure(json, *figures.failure);
    } else {
      years(json, figures);
      totals(json, figures.totals);
    }
    json.close();
  }
  json.close();
  return json.text();
}

std::string comparison_json(const Comparison& c) {
  JsonWriter json;
  json.open_object();
  // Lists every index in order, so names() can write the full list as it writes the selections
  // further down.
  std::vector<std::size_t> all(c.scenarios.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  names(json, "scenarios", c, all);
  json.key("years");
  json.open_array();
  for (int y = 1; y <= c.years; ++y) {
    json.open_object();
    json.key("year");
    json.whole(y);
    // The costs carry no names: position i in each array belongs to entry i of the top-level
    // "scenarios". Each array has a figure for every scenario in every year, as cost() repeats the
    // final cost of a shorter loan.
    for (const Dollars d : {Dollars::kNominal, Dollars::kStartOfLoan}) {
      json.key(d == Dollars::kNominal ? "cum_net_cost" : "cum_net_cost_deflated");
      json.open_array();
      for (const auto& s : c.scenarios) json.number(s.cost(d, y));
      json.close();
    }
    json.close();
  }
  json.close();
  json.key("least");
  json.open_array();
  for (const Least& least : c.least) {
    json.open_object();
    json.key("dollars");
    json.string(dollars_name(least.dollars));
    names(json, "scenarios", c, least.scenarios);
    json.key("total");  // the final cumulative net cost, in these dollars
    json.number(least.total);
    json.key("sentence");
    json.string(least_sentence(c, least));
    json.close();
  }
  json.close();
  json.key("pairs");
  json.open_array();
  for (const PairVerdict& v : c.pairs) {
    json.open_object();
    json.key("dollars");
    json.string(dollars_name(v.dollars));
    // The verdict orders the pair by cost, while this array keeps the scenarios' order: cheaper 2
    // and dearer 0 are written as 0, then 2.
    names(json, "scenarios", c, {std::min(v.cheaper, v.dearer), std::max(v.cheaper, v.dearer)});
    json.key("standing");
    json.string(standing_name(v.standing));
    // When the costs end equal, `cheaper` and `dearer` are just the pair in its given order and
    // from_year keeps its default, so these members would mislead and are left out.
    if (v.standing == Standing::kLessEveryYear || v.standing == Standing::kLessFromYear) {
      json.key("cheaper");
      json.string(c.scenarios[v.cheaper].name);
      json.key("from_year");
      json.whole(v.from_year);
      json.key("by");
      json.number(v.by);
    }
    json.key("over_years");
    json.whole(v.over_years);
    json.key("sentence");
    json.string(pair_sentence(c, v));
    json.close();
  }
  json.close();
  json.close();
  return json.text();
}

}  // namespace lendscan
