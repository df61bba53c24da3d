// Writing a scenario file: the inputs as the fewest entries that read back to them, every number
// as its shortest decimal, the title as a TOML string.
#include <cstdio>

#include "console/shortest_decimal.hpp"
#include "scenario/scenario.hpp"

namespace lendscan {

namespace {

// The title as a TOML basic string: each byte as the character it shows, the quote and the
// backslash escaped, and control characters and all beyond ASCII written as escapes.
std::string quoted_title(std::string_view title, const CharacterSet& characters) {
  std::string out = "\"";
  for (const char byte : title) {
    const char32_t c = characters.glyph_of(static_cast<std::uint8_t>(byte));
    if (c == U'"' || c == U'\\') {
      out += '\\';
      out.push_back(static_cast<char>(c));
    } else if (c < 0x20 || c >= 0x7F) {
      // Control characters and every character beyond ASCII as escapes: the file stays ASCII,
      // which the reader takes in every place.
      char escape[12];
      std::snprintf(escape, sizeof escape, c > 0xFFFF ? "\\U%08X" : "\\u%04X",
                    static_cast<unsigned>(c));
      out += escape;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out + "\"";
}

void write_entry(std::string& out, std::size_t year, Single value) {
  out += std::to_string(year) + " = " + shortest_decimal(value) + "\n";
}

// A schedule as a table of its entries, or no table when it has none.
void write_schedule(std::string& out, std::string_view key, const YearSeries& schedule,
                    ScheduleKind kind) {
  const std::vector<std::size_t> years = entry_years(schedule, kind);
  if (years.empty()) return;
  out += "\n[" + std::string(key) + "]\n";
  for (const std::size_t y : years) write_entry(out, y, schedule[y]);
}

}  // namespace

std::string write_scenario(const Scenario& scenario, const CharacterSet& characters) {
  const LoanInputs& inputs = scenario.inputs;
  std::string out = "# LENDSCAN scenario\n";
  out += "period = " + shortest_decimal(inputs.period_years) + "\n";
  out += "principal = " + shortest_decimal(inputs.principal) + "\n";
  if (!scenario.title.empty()) out += "title = " + quoted_title(scenario.title, characters) + "\n";
  write_schedule(out, "rate", inputs.rate_pct, ScheduleKind::kCarried);
  write_schedule(out, "tax", inputs.tax_pct, ScheduleKind::kSkippable);
  write_schedule(out, "points", inputs.points_pct, ScheduleKind::kPerYear);
  write_schedule(out, "direct", inputs.direct_cost, ScheduleKind::kPerYear);
  write_schedule(out, "inflation", inputs.inflation_pct, ScheduleKind::kSkippable);
  return out;
}

}  // namespace lendscan
