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

// A schedule carried forward from each entry: year 1, then each year whose value differs from
// the year before.
void write_carried(std::string& out, std::string_view key, const YearSeries& schedule) {
  out += "\n[" + std::string(key) + "]\n";
  write_entry(out, 1, schedule[1]);
  for (std::size_t y = 2; y <= kMaxYears; ++y) {
    if (schedule[y] != schedule[y - 1]) write_entry(out, y, schedule[y]);
  }
}

// A schedule that may be skipped: no table when every year is 0, which is what skipping gives.
void write_skippable(std::string& out, std::string_view key, const YearSeries& schedule) {
  for (std::size_t y = 1; y <= kMaxYears; ++y) {
    if (!schedule[y].is_zero()) return write_carried(out, key, schedule);
  }
}

// A schedule of single years: the years that are not 0, and no table when there are none.
void write_per_year(std::string& out, std::string_view key, const YearSeries& schedule) {
  bool any = false;
  for (std::size_t y = 1; y <= kMaxYears; ++y) {
    if (schedule[y].is_zero()) continue;
    if (!any) out += "\n[" + std::string(key) + "]\n";
    any = true;
    write_entry(out, y, schedule[y]);
  }
}

}  // namespace

std::string write_scenario(const Scenario& scenario, const CharacterSet& characters) {
  const LoanInputs& inputs = scenario.inputs;
  std::string out = "# LENDSCAN scenario\n";
  out += "period = " + shortest_decimal(inputs.period_years) + "\n";
  out += "principal = " + shortest_decimal(inputs.principal) + "\n";
  if (!scenario.title.empty()) out += "title = " + quoted_title(scenario.title, characters) + "\n";
  write_carried(out, "rate", inputs.rate_pct);
  write_skippable(out, "tax", inputs.tax_pct);
  write_per_year(out, "points", inputs.points_pct);
  write_per_year(out, "direct", inputs.direct_cost);
  write_skippable(out, "inflation", inputs.inflation_pct);
  return out;
}

}  // namespace lendscan
