#pragma once
// Everything the user enters: the period, the principal and five year schedules.

#include <array>

#include "console/single.hpp"

namespace lendscan {

inline constexpr int kMaxYears = 60;
inline constexpr Single kUnsetValue = Single(1000000);

// One value per loan year; element y belongs to year y, element 0 is not a loan year.
using YearSeries = std::array<Single, kMaxYears + 1>;

struct LoanInputs {
  Single period_years;
  Single period_end;  // always period_years + 1
  Single principal;
  YearSeries rate_pct{};
  YearSeries tax_pct{};
  YearSeries points_pct{};
  YearSeries direct_cost{};
  YearSeries inflation_pct{};
};

}  // namespace lendscan
