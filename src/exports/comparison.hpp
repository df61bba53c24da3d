#pragma once
// Which of two to four scenarios costs less, after tax and inflation, and from which year on: the
// cumulative net cost of each, year by year, in nominal and in start-of-loan dollars, and the
// verdict on every pair.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "console/picture.hpp"
#include "console/single.hpp"
#include "exports/scenario_figures.hpp"

namespace lendscan {

inline constexpr std::size_t kMinCompared = 2;
inline constexpr std::size_t kMaxCompared = 4;

enum class Dollars { kNominal, kStartOfLoan };

// A scenario as the comparison sees it: its cumulative net cost in years 1 to its period.
struct ComparedScenario {
  std::string name;
  std::vector<Single> nominal;
  std::vector<Single> start_of_loan;

  int years() const { return static_cast<int>(nominal.size()); }
  // The cumulative net cost in `year` (1 up); a loan past its period keeps its final cost.
  Single cost(Dollars dollars, int year) const;
};

// The cumulative net costs of a scenario whose computation succeeded.
ComparedScenario compared_scenario(const ScenarioFigures& figures);

enum class Standing {
  kSameEveryYear,  // equal in every year
  kSameAtEnd,      // equal at the end, but not in every year before: neither stays below
  kLessEveryYear,  // `cheaper` is below `dearer` in every year
  kLessFromYear,   // `cheaper` is below `dearer` from `from_year` to the end, not before
};

// One pair in one kind of dollars. For the two "same" standings `cheaper` and `dearer` are the
// pair in the scenarios' order.
struct PairVerdict {
  Dollars dollars = Dollars::kNominal;
  Standing standing = Standing::kSameEveryYear;
  std::size_t cheaper = 0;  // index into the scenarios
  std::size_t dearer = 0;
  int from_year = 1;   // the first year of the run in which `cheaper` stays below
  int over_years = 0;  // the longer of the two periods: the end of the comparison
  Single by;           // the dearer's final cost less the cheaper's
};

// Compares scenarios `a` and `b` year by year up to the longer period. Throws RunFailure
// (Overflow) only when the difference at the end is beyond the number range.
PairVerdict compare_pair(const std::vector<ComparedScenario>& scenarios, std::size_t a,
                         std::size_t b, Dollars dollars);

// The scenarios with the lowest final cumulative net cost, in their given order.
struct Least {
  Dollars dollars = Dollars::kNominal;
  std::vector<std::size_t> scenarios;
  Single total;
};

Least least_in_total(const std::vector<ComparedScenario>& scenarios, Dollars dollars);

struct Comparison {
  std::vector<ComparedScenario> scenarios;
  int years = 0;                   // the longest period
  std::array<Least, 2> least;      // nominal, then start-of-loan
  std::vector<PairVerdict> pairs;  // every pair in the scenarios' order, nominal then start-of-loan
};

// The whole comparison of two to four scenarios. Throws RunFailure as compare_pair does.
Comparison compare_scenarios(std::vector<ComparedScenario> scenarios);

// "house-b.toml costs least in total: $183,210."
std::string least_sentence(const Comparison& comparison, const Least& least);
// "house-b.toml costs less than house-a.toml from year 7 on, by $4,210 over 30 years."
std::string pair_sentence(const Comparison& comparison, const PairVerdict& verdict);

// The fields of the report's third table: its years ("##") and its whole dollars
// ("$$##,###,###").
const PictureField& year_field();
const PictureField& whole_dollars_field();

// A whole-dollar amount as the report's third table writes it, without the leading blanks:
// "$4,210", "-$25".
std::string whole_dollars(Single amount);

}  // namespace lendscan
