// The year-schedule rules of the loan inputs: reset, entries, carrying values forward, period.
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

void set_period(LoanInputs& inputs, Single years) {
  const Single end = years + 1_s;  // computed first: a failure stores neither field
  inputs.period_years = years;
  inputs.period_end = end;
}

}  // namespace lendscan
