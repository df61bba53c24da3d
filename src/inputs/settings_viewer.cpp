// The settings viewer: the seven views and the year listing with its row state machine.
#include "inputs/settings_viewer.hpp"

#include <array>

#include "console/number_format.hpp"
#include "console/output_target.hpp"
#include "console/picture.hpp"

namespace lendscan {

namespace {

// One schedule view: its key, heading, value picture (13 characters) and source.
struct ScheduleView {
  char key;
  std::string_view heading;
  std::string_view value_template;
  YearSeries LoanInputs::*source;
};

constexpr std::array<ScheduleView, 5> kScheduleViews{{
    {'C', "LOAN INTEREST RATE SCHEDULE", "##.###       ", &LoanInputs::rate_pct},
    {'D', "TAX BRACKET SCHEDULE", "##.#         ", &LoanInputs::tax_pct},
    {'E', "DIRECT PAYMENT OF INTEREST ('POINTS')", "##.##        ", &LoanInputs::points_pct},
    {'F', "LOAN DIRECT COSTS", "#####        ", &LoanInputs::direct_cost},
    {'G', "INFLATION RATE SCHEDULE", "##.##        ", &LoanInputs::inflation_pct},
}};

// How many of the columns of years r, r + 20 and r + 40 the current row holds.
enum class Columns { kOne = 1, kTwo = 2, kThree = 3 };

// One row: a year cell and its value for year r and, by the columns, r + 20 and r + 40. The
// cells follow each other directly, so a value too wide for its field pushes the rest right.
void write_row(OutputTarget& screen, const YearSeries& view_values, std::string_view value_template,
               int r, Columns columns) {
  for (int column = 0; column < static_cast<int>(columns); ++column) {
    const int year = r + 20 * column;
    write_picture(screen, kYearTemplate, {Single(year)}, false);
    write_picture(screen, value_template, {view_values[static_cast<std::size_t>(year)]}, false);
  }
  screen.end_line();
}

}  // namespace

void list_year_values(Console& console, const YearSeries& view_values,
                      std::string_view value_template, Single period_years) {
  OutputTarget& screen = console.screen_target();
  write_line(screen, "YEAR    VALUE        YEAR    VALUE        YEAR    VALUE");
  const int period = round_to_whole(period_years);
  // The row machine starts with as many columns as the period fills and drops one each time
  // the last year of the loan has been listed in the rightmost column.
  Columns columns = period <= 20 ? Columns::kOne : period <= 40 ? Columns::kTwo : Columns::kThree;
  // Every period from 1 to 60 ends the machine by row 20; the bound keeps any other inside
  // the schedule.
  for (int r = 1; r <= 20; ++r) {
    write_row(screen, view_values, value_template, r, columns);
    if (columns == Columns::kThree) {
      if (r + 40 == period) {
        if (period == 60) break;
        columns = Columns::kTwo;
      }
    } else if (columns == Columns::kTwo) {
      if (r + 20 == period) {
        if (period == 40) break;
        columns = Columns::kOne;
      } else if (r + 20 == 40) {
        break;
      }
    } else if (r == 20 || r == period) {
      break;
    }
  }
  console.pause_for_key();
}

void show_settings(Console& console, const LoanInputs& inputs) {
  OutputTarget& screen = console.screen_target();
  write_line(screen);
  write_line(screen, "Enter letter of desired setting to view (A-G)");
  // One of the letters A to G; every other key is ignored without a word.
  const char key = static_cast<char>(console.wait_key_among("ABCDEFG"));
  console.clear_screen();
  if (key == 'A') {
    write_line(screen);
    write_text(screen, "Amortization Period is now ", false);
    write_number(screen, inputs.period_years, false);
    write_text(screen, " YEARS.", true);
    console.pause_for_key();
    return;
  }
  if (key == 'B') {
    write_line(screen);
    write_text(screen, "Loan Principal Amount equals $", false);
    write_number(screen, inputs.principal, true);
    console.pause_for_key();
    return;
  }
  for (const ScheduleView& view : kScheduleViews) {
    if (view.key != key) continue;
    write_line(screen, view.heading);
    write_line(screen);
    list_year_values(console, inputs.*view.source, view.value_template, inputs.period_years);
    return;
  }
}

}  // namespace lendscan
