// CSV rows: the scenario's name, the year, and the year's figures in column order.
#include "exports/csv_export.hpp"

#include "console/shortest_decimal.hpp"
#include "exports/year_columns.hpp"

namespace lendscan {

namespace {

// Builds CSV text as one header and one row per scenario year. Header and rows both walk
// kYearColumns, which keeps each figure under its name.
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string csv_header() {
  std::string line = "scenario,year";
  for (const YearColumn& column : kYearColumns) {
    line += ',';
    line += column.name;
  }
  return line += kLineEnd;
}

std::string csv_rows(const ScenarioFigures& figures) {
  // The name is the one free text in a row, so it alone is quoted, once for all rows.
  const std::string name = csv_field(figures.name);
  std::string rows;
  for (int y = 1; y <= figures.years(); ++y) {
    rows += name;
    rows += ',';
    rows += std::to_string(y);
    for (const YearColumn& column : kYearColumns) {
      rows += ',';
      rows += shortest_decimal(column.value(figures, static_cast<std::size_t>(y)));
    }
    rows += kLineEnd;
  }
  return rows;
}

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    // Doubling comes before the character itself is added: a"b becomes "a""b".
    if (c == '"') field += '"';
    field += c;
  }
  return field += '"';
}

}  // namespace lendscan
