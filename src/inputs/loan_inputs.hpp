#pragma once
// Everything the user enters: the period, the principal and five year schedules, and the rules
// that turn sparse year entries into complete year-by-year schedules.

#include <array>
#include <vector>

#include "console/single.hpp"

namespace lendscan {

inline constexpr int kMaxYears = 60;
// Marks a year of a rate-like schedule that has no entry of its own; tested by exact equality.
inline constexpr Single kUnsetValue = Single(1000000);

// One value per loan year; element y belongs to year y, element 0 is not a loan year.
using YearSeries = std::array<Single, kMaxYears + 1>;

struct LoanInputs {
  Single period_years;
  Single period_end;  // always period_years + 1; stored only through set_period
  // The principal as entered: it is also the principal left at the start of year 1, which the
  // cost model reads from here, so there is one value and no copy to keep in step.
  Single principal;
  YearSeries rate_pct{};
  YearSeries tax_pct{};
  YearSeries points_pct{};
  YearSeries direct_cost{};
  YearSeries inflation_pct{};

  // Every field alike, bit for bit.
  friend bool operator==(const LoanInputs&, const LoanInputs&) = default;
};

// Sets all 61 elements, year 0 included, to `start` (kUnsetValue for the rate-like schedules,
// 0 for points and direct costs).
void reset_schedule(YearSeries& schedule, Single start);

// Element round_to_whole(year) becomes `value`, replacing any earlier entry; the year is a whole
// number from 1 to kMaxYears (std::out_of_range otherwise, a defect of the caller).
void store_entry(YearSeries& schedule, Single year, Single value);

// Completes a rate-like schedule: from year 2 up, each year still at kUnsetValue takes the
// previous year's value. Year 1 is never changed.
void fill_forward(YearSeries& schedule);

// How a schedule's entries stand: carried forward from each entry (the rate), the same but
// skipped when every year is 0 (the tax bracket and inflation), or for their own year only
// (points and direct costs).
enum class ScheduleKind { kCarried, kSkippable, kPerYear };

// The years of the fewest entries that give `schedule` back, ascending: for a carried schedule
// year 1 and each year whose value differs from the year before; for a skippable one the same,
// or none when every year is 0; for one of single years each year that is not 0.
std::vector<std::size_t> entry_years(const YearSeries& schedule, ScheduleKind kind);

// Stores the period and, in the same step, period_end = years + 1.
void set_period(LoanInputs& inputs, Single years);

}  // namespace lendscan
