// The year-schedule rules of the loan inputs: reset, entries, carrying values forward and the
// entries that give a schedule back, period.
#include "inputs/loan_inputs.hpp"

#include <stdexcept>

namespace lendscan {

void reset_schedule(YearSeries& schedule, Single start) {
  schedule.fill(start);
}

void store_entry(YearSeries& schedule, Single year, Single value) {
  const int index = round_to_whole(year);
  // The dialogs accept only years 1 to 60; anything else must never reach the array.
  if (index < 1 || index > kMaxYears) throw std::out_of_range("year outside the schedule");
  schedule[static_cast<std::size_t>(index)] = value;
}

void fill_forward(YearSeries& schedule) {
  for (std::size_t y = 2; y <= kMaxYears; ++y) {
    if (schedule[y] == kUnsetValue) schedule[y] = schedule[y - 1];
  }
}

std::vector<std::size_t> entry_years(const YearSeries& schedule, ScheduleKind kind) {
  std::vector<std::size_t> years;
  bool all_zero = true;
  for (std::size_t y = 1; y <= kMaxYears; ++y) {
    all_zero = all_zero && schedule[y].is_zero();
    const bool entered = kind == ScheduleKind::kPerYear ? !schedule[y].is_zero()
                                                        : y == 1 || schedule[y] != schedule[y - 1];
    if (entered) years.push_back(y);
  }
  if (kind == ScheduleKind::kSkippable && all_zero) years.clear();
  return years;
}

void set_period(LoanInputs& inputs, Single years) {
  const Single end = years + 1_s;  // computed first: a failure stores neither field
  inputs.period_years = years;
  inputs.period_end = end;
}

}  // namespace lendscan
