// The comparison of scenarios by their cumulative net cost: the least in total, and for every pair
// from which year on one stays below the other to the end of the longer loan.
#include "exports/comparison.hpp"

#include <algorithm>
#include <utility>

#include "report/report_layout.hpp"

namespace lendscan {

namespace {

// Turns the yearly cumulative costs of several scenarios into verdicts and sentences.
// compared_scenario copies the two cost series out of the computed figures, and compare_scenarios
// then runs least_in_total and compare_pair over them in both kinds of dollars. The results name
// scenarios by index, so least_sentence and pair_sentence must get the same Comparison the
// verdicts came from. Shorter loans are carried on at their final cost, which lets scenarios of
// different periods be compared year by year.
const std::vector<Single>& costs(const ComparedScenario& s, Dollars dollars) {
  return dollars == Dollars::kNominal ? s.nominal : s.start_of_loan;
}

// Needs a scenario with at least one year, since back() of an empty vector is undefined.
Single final_cost(const ComparedScenario& s, Dollars dollars) {
  return costs(s, dollars).back();
}

// "In start-of-loan dollars, " before a sentence on deflated costs.
std::string opening(Dollars dollars) {
  return dollars == Dollars::kNominal ? "" : "In start-of-loan dollars, ";
}

// "30 years", "1 year"
std::string years_text(int years) {
  return std::to_string(years) + (years == 1 ? " year" : " years");
}

// "by $4,210"; an amount that shows as no dollar at all is less than one.
std::string by_text(Single amount) {
  const std::string dollars = whole_dollars(amount);
  return dollars == "$0" ? "by less than $1" : "by " + dollars;
}

}  // namespace

// Clamps the year to the period before turning it into an index from 0: for a 15-year loan, year
// 20 reads index 14, its final cost. The year must be 1 or more, and the scenario must have at
// least one year.
Single ComparedScenario::cost(Dollars dollars, int year) const {
  const auto& c = costs(*this, dollars);
  return c[static_cast<std::size_t>(std::min(year, years()) - 1)];
}

ComparedScenario compared_scenario(const ScenarioFigures& figures) {
  ComparedScenario s{figures.name, {}, {}};
  // The model's series are indexed by the year itself, so entry 0 is skipped and year 1 lands at
  // index 0 here.
  for (int y = 1; y <= figures.years(); ++y) {
    const auto i = static_cast<std::size_t>(y);
    s.nominal.push_back(figures.series.cum_net_cost[i]);
    s.start_of_loan.push_back(figures.series.cum_net_cost_deflated[i]);
  }
  return s;
}

PairVerdict compare_pair(const std::vector<ComparedScenario>& scenarios, std::size_t a,
                         std::size_t b, Dollars dollars) {
  const ComparedScenario& sa = scenarios[a];
  const ComparedScenario& sb = scenarios[b];
  PairVerdict v;
  v.dollars = dollars;
  v.over_years = std::max(sa.years(), sb.years());
  const Single end_a = sa.cost(dollars, v.over_years);
  const Single end_b = sb.cost(dollars, v.over_years);
  // Equal ends are settled first, so the code below can rely on one scenario being strictly lower
  // in the last year.
  if (end_a == end_b) {
    v.cheaper = a;
    v.dearer = b;
    v.by = Single();
    bool every_year = true;
    for (int y = 1; y <= v.over_years && every_year; ++y) {
      every_year = sa.cost(dollars, y) == sb.cost(dollars, y);
    }
    v.standing = every_year ? Standing::kSameEveryYear : Standing::kSameAtEnd;
    return v;
  }
  v.cheaper = end_a < end_b ? a : b;
  v.dearer = end_a < end_b ? b : a;
  const ComparedScenario& low = scenarios[v.cheaper];
  const ComparedScenario& high = scenarios[v.dearer];
  // The run below the other that reaches the end starts after the last year it is not below.
  v.from_year = 1;
  // Walks back from the end and stops at the last year in which `low` is equal or higher. If it is
  // below in years 1 to 3, not in 4 to 6, and below again from 7, the scan stops at 6 and gives 7;
  // the earlier run does not count. The last year itself cannot stop it, so from_year never passes
  // over_years.
  for (int y = v.over_years; y >= 1; --y) {
    if (!(low.cost(dollars, y) < high.cost(dollars, y))) {
      v.from_year = y + 1;
      break;
    }
  }
  v.standing = v.from_year == 1 ? Standing::kLessEveryYear : Standing::kLessFromYear;
  // Takes the smaller from the larger, so the amount is positive whichever scenario came first.
  v.by = end_a < end_b ? end_b - end_a : end_a - end_b;
  return v;
}

Least least_in_total(const std::vector<ComparedScenario>& scenarios, Dollars dollars) {
  Least least;
  least.dollars = dollars;
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    const Single total = final_cost(scenarios[i], dollars);
    // The empty list marks the first scenario, so the initial value of `total` never competes. A
    // lower total replaces the whole list and an equal one joins it: totals of 500, 400 and 400
    // give indexes 1 and 2.
    if (least.scenarios.empty() || total < least.total) {
      least.scenarios = {i};
      least.total = total;
    } else if (total == least.total) {
      least.scenarios.push_back(i);
    }
  }
  return least;
}

Comparison compare_scenarios(std::vector<ComparedScenario> scenarios) {
  Comparison c;
  c.scenarios = std::move(scenarios);
  for (const auto& s : c.scenarios) c.years = std::max(c.years, s.years());
  c.least = {least_in_total(c.scenarios, Dollars::kNominal),
             least_in_total(c.scenarios, Dollars::kStartOfLoan)};
  // Starting b after a visits each pair once: three scenarios give 0-1, 0-2 and 1-2, each in both
  // dollars, so six verdicts.
  for (std::size_t a = 0; a < c.scenarios.size(); ++a) {
    for (std::size_t b = a + 1; b < c.scenarios.size(); ++b) {
      for (const Dollars d : {Dollars::kNominal, Dollars::kStartOfLoan}) {
        c.pairs.push_back(compare_pair(c.scenarios, a, b, d));
      }
    }
  }
  return c;
}

std::string least_sentence(const Comparison& comparison, const Least& least) {
  std::string names;
  const std::size_t n = least.scenarios.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) names += i + 1 == n ? " and " : ", ";
    names += comparison.scenarios[least.scenarios[i]].name;
  }
  const std::string amount = whole_dollars(least.total);
  return opening(least.dollars) + names +
         (n == 1 ? " costs least in total: " + amount
                 : " cost least in total: " + amount + " each") +
         ".";
}

std::string pair_sentence(const Comparison& comparison, const PairVerdict& v) {
  const std::string& cheaper = comparison.scenarios[v.cheaper].name;
  const std::string& dearer = comparison.scenarios[v.dearer].name;
  std::string s = opening(v.dollars);
  switch (v.standing) {
    case Standing::kSameEveryYear:
      s += cheaper + " and " + dearer + " cost the same in every year";
      break;
    case Standing::kSameAtEnd:
      s += cheaper + " and " + dearer + " cost the same over " + years_text(v.over_years) +
           ", but not in every year";
      break;
    case Standing::kLessEveryYear:
      s += cheaper + " costs less than " + dearer + " in every year, " + by_text(v.by) + " over " +
           years_text(v.over_years);
      break;
    case Standing::kLessFromYear:
      s += cheaper + " costs less than " + dearer + " from year " + std::to_string(v.from_year) +
           " on, " + by_text(v.by) + " over " + years_text(v.over_years);
      break;
  }
  return s + ".";
}

const PictureField& year_field() {
  return report_strings().table3_year_picture.fields().front().field;
}

// comparison_table.cpp lays out its headings for a field 12 wide, so a change to this picture's
// width must be made there too.
const PictureField& whole_dollars_field() {
  return report_strings().whole_dollars_picture.fields().front().field;
}

std::string whole_dollars(Single amount) {
  const std::string field = format_field(amount, whole_dollars_field());
  return field.substr(field.find_first_not_of(' '));
}

}  // namespace lendscan
