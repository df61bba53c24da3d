// Year schedules: reset, entries in any order, carrying rate-like values forward, the period.
#include "inputs/loan_inputs.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace lendscan {
namespace {

// A schedule as its dialog leaves it: reset, the entries in the order typed, then completed.
YearSeries rate_schedule(std::initializer_list<std::pair<int, Single>> entries) {
  YearSeries schedule;
  // The unset value marks the years without an entry, and fill_forward later recognises them by
  // it.
  reset_schedule(schedule, kUnsetValue);
  for (const auto& [year, value] : entries) store_entry(schedule, Single(year), value);
  // Has to come after the last entry. An entry stored later would change its own year only and
  // would not be carried on.
  fill_forward(schedule);
  return schedule;
}

TEST(ResetSchedule, SetsEveryElementYearZeroIncluded) {
  YearSeries schedule;
  // Filled with 7 first, so that an element the reset missed would show up, element 0 included.
  schedule.fill(Single(7));
  reset_schedule(schedule, kUnsetValue);
  for (const Single value : schedule) EXPECT_EQ(value, kUnsetValue);
  reset_schedule(schedule, Single(0));
  for (const Single value : schedule) EXPECT_EQ(value, Single(0));
}

// Year 5 is entered before year 3. Since carrying happens once at the end, years 3 and 4 still get
// 11, and 12 starts at year 5.
TEST(FillForward, CarriesEachEntryUntilTheNextEntriesTypedOutOfOrder) {
  const YearSeries rates = rate_schedule({{1, Single(10)}, {5, Single(12)}, {3, Single(11)}});
  for (int y = 1; y <= kMaxYears; ++y) {
    const Single expected = y <= 2 ? Single(10) : y <= 4 ? Single(11) : Single(12);
    EXPECT_EQ(rates[y], expected) << "year " << y;
  }
}

// The unset mark is an ordinary number, so typing that number in year 7 cannot be told from no
// entry, and the 9 of year 1 runs on through year 39. In year 1 there is no earlier entry to
// carry, so the value itself stays until year 19.
TEST(FillForward, AnEntryOfOneMillionCountsAsNoEntryExceptInYearOne) {
  const YearSeries later = rate_schedule({{1, Single(9)}, {7, kUnsetValue}, {40, Single(12)}});
  for (int y = 1; y <= kMaxYears; ++y) EXPECT_EQ(later[y], y < 40 ? Single(9) : Single(12)) << y;

  const YearSeries first = rate_schedule({{1, kUnsetValue}, {20, Single(8)}});
  for (int y = 1; y <= kMaxYears; ++y) EXPECT_EQ(first[y], y < 20 ? kUnsetValue : Single(8)) << y;
}

// Year 3 keeps 10, which shows that the replacement touches year 4 alone and is carried onward
// from there.
TEST(StoreEntry, ALaterEntryForTheSameYearReplacesTheEarlierOne) {
  const YearSeries rates = rate_schedule({{1, Single(10)}, {4, Single(11)}, {4, Single(13)}});
  EXPECT_EQ(rates[3], Single(10));
  EXPECT_EQ(rates[4], Single(13));
  EXPECT_EQ(rates[kMaxYears], Single(13));
}

TEST(StoreEntry, IndexesByTheRoundedYearAndRefusesYearsOutsideTheSchedule) {
  YearSeries schedule;
  reset_schedule(schedule, Single(0));
  store_entry(schedule, Single::from_double(2.5), Single(3));  // 2.5 rounds to 3
  store_entry(schedule, Single(kMaxYears), Single(4));
  EXPECT_EQ(schedule[3], Single(3));
  EXPECT_EQ(schedule[kMaxYears], Single(4));
  // The array has an element 0, but it is not a year of the loan, so storing there is refused just
  // like year 61. The last check confirms that the refused call wrote nothing.
  EXPECT_THROW(store_entry(schedule, Single(0), Single(1)), std::out_of_range);
  EXPECT_THROW(store_entry(schedule, Single(kMaxYears + 1), Single(1)), std::out_of_range);
  EXPECT_EQ(schedule[0], Single(0));
}

// Without fill_forward the 2.5 stays in year 3, and the years after it remain 0.
TEST(AmountSchedules, HoldTheirEntriesAndZeroElsewhereWithNothingCarried) {
  YearSeries points;
  reset_schedule(points, Single(0));
  store_entry(points, Single(3), Single::from_double(2.5));
  for (int y = 0; y <= kMaxYears; ++y) {
    EXPECT_EQ(points[y], y == 3 ? Single::from_double(2.5) : Single(0)) << y;
  }
}

// A skipped schedule needs no flag of its own: a single 0 in year 1 is carried to every year.
TEST(SkippedSchedule, YearOneZeroGivesZeroInEveryYear) {
  const YearSeries tax = rate_schedule({{1, Single(0)}});
  for (int y = 1; y <= kMaxYears; ++y) EXPECT_EQ(tax[y], Single(0)) << y;
}

// A carried schedule lists year 1 and each year whose value differs from the year before, so a
// return to 7 in year 9 counts again. A skippable one that is 0 throughout lists nothing, but
// keeps year 1 once a later bracket exists. Per-year amounts list every nonzero year, so years 2
// and 3 both appear although they hold the same value.
TEST(EntryYears, AreTheFewestEntriesThatGiveTheScheduleBack) {
  YearSeries points;
  reset_schedule(points, Single(0));
  store_entry(points, Single(2), Single(1));
  store_entry(points, Single(3), Single(1));
  const YearSeries rates = rate_schedule({{1, Single(7)}, {6, Single(6)}, {9, Single(7)}});
  const YearSeries zeros = rate_schedule({{1, Single(0)}});
  const YearSeries late_tax = rate_schedule({{1, Single(0)}, {5, Single(24)}});
  const struct {
    const char* what;
    // A reference, so the schedules above have to outlive the table.
    const YearSeries& schedule;
    ScheduleKind kind;
    std::vector<std::size_t> years;
  } cases[] = {
      {"rate changes", rates, ScheduleKind::kCarried, {1, 6, 9}},
      {"a carried 0 keeps year 1", zeros, ScheduleKind::kCarried, {1}},
      {"a skipped schedule", zeros, ScheduleKind::kSkippable, {}},
      {"a bracket from year 5", late_tax, ScheduleKind::kSkippable, {1, 5}},
      {"points, each year its own", points, ScheduleKind::kPerYear, {2, 3}},
      {"no points", zeros, ScheduleKind::kPerYear, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(entry_years(c.schedule, c.kind), c.years) << c.what;
}

// The second call shows that the end follows a shorter period: it goes from 31 to 2.
TEST(SetPeriod, StoresThePeriodAndItsEndTogether) {
  LoanInputs inputs;
  set_period(inputs, Single(30));
  EXPECT_EQ(inputs.period_years, Single(30));
  EXPECT_EQ(inputs.period_end, Single(31));
  set_period(inputs, Single(1));
  EXPECT_EQ(inputs.period_end, Single(2));
}

}  // namespace
}  // namespace lendscan
