// Reading a scenario file: the TOML text, each number from its own characters by the number
// syntax, every value judged by the dialogs' rules, and all that is wrong, with its place.
//
// The TOML reader gives each value's kind and place but reads numbers as doubles, and a double
// rounded to a Single is not always the Single the digits round to. So a number is read again
// from its own text in the file, which the reader's line and column point to.
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>
#include <utility>

#include "console/number_syntax.hpp"
#include "inputs/input_rules.hpp"
#include "scenario/reader_text.hpp"
#include "scenario/scenario.hpp"

namespace lendscan {

namespace {

// ---- the text of the file -----------------------------------------------------------------

// The file's text by lines and characters, as the TOML reader counts them: lines from 1, columns
// from 1 in characters (a UTF-8 sequence is one), its places those of the text it was given.
class SourceText {
 public:
  SourceText(std::string_view text, const ReaderText& given) : text_(text), given_(given) {
    line_starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') line_starts_.push_back(i + 1);
    }
  }

  // The characters of a region on one line: from its beginning up to, not including, its end.
  std::string_view region(const toml::source_region& where) const {
    const std::size_t begin = offset(where.begin);
    return text_.substr(begin, offset(where.end) - begin);
  }

 private:
  std::size_t offset(const toml::source_position& at) const {
    const std::size_t line = std::clamp<std::size_t>(at.line, 1, line_starts_.size());
    std::size_t i = line_starts_[line - 1];
    for (auto column = given_.file_column(static_cast<int>(line), static_cast<int>(at.column));
         column > 1 && i < text_.size(); --column) {
      ++i;
      while (i < text_.size() && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
  }

  std::string_view text_;
  const ReaderText& given_;
  std::vector<std::size_t> line_starts_;
};

// ---- the parts of a scenario --------------------------------------------------------------

// A year schedule's table: its key, the field it fills and the rules of its values.
struct ScheduleTable {
  std::string_view key;
  std::string_view value_name;  // what a value is called in messages
  YearSeries LoanInputs::*schedule;
  bool carried;   // rate-like: from each year on, and year 1 is needed when the table is there
  bool brackets;  // tax brackets: a decimal bracket is refused
};

constexpr std::array<ScheduleTable, 5> kSchedules = {{
    {"rate", "rate", &LoanInputs::rate_pct, true, false},
    {"tax", "tax bracket", &LoanInputs::tax_pct, true, true},
    {"points", "points", &LoanInputs::points_pct, false, false},
    {"direct", "direct cost", &LoanInputs::direct_cost, false, false},
    {"inflation", "inflation", &LoanInputs::inflation_pct, true, false},
}};

// One entry of a schedule: the value for a year, and where its year was written.
struct Entry {
  Single year;
  Single value;
  toml::source_position at;
};

// A table's entries that pass every rule, by ascending year.
struct Entries {
  std::vector<Entry> accepted;
  bool all_accepted = true;
};

// ---- reading ------------------------------------------------------------------------------

class ScenarioReader {
 public:
  // `text` is the file's own; `given` what the TOML reader was given of it.
  ScenarioReader(std::string_view text, const ReaderText& given, const CharacterSet& characters)
      : source_(text, given), characters_(characters) {}

  ScenarioRead read(const toml::table& root) {
    Scenario scenario;
    std::optional<Single> period;
    std::optional<Single> principal;
    for (auto&& [key, node] : root) {
      const std::string_view name = key.str();
      if (name == "period") {
        period = number(node, "period");
        if (period) period = years(*period, "period", node);
      } else if (name == "principal") {
        principal = number(node, "principal");
      } else if (name == "title") {
        title(node, scenario.title);
      } else if (!is_schedule(name)) {
        error(key.source(), "unknown key '" + std::string(name) + "'");
      }
    }
    if (!root.contains("period")) error("missing period");
    if (!root.contains("principal")) error("missing principal");
    if (period) set_period(scenario.inputs, *period);
    if (principal) scenario.inputs.principal = *principal;
    for (const ScheduleTable& table : kSchedules) schedule(root, table, scenario.inputs);

    ScenarioRead result;
    if (errors_.empty()) {
      result.scenario = std::move(scenario);
    } else {
      // In the order of the text; the ones without a place (line 0) after the rest.
      std::stable_sort(errors_.begin(), errors_.end(), [](const auto& a, const auto& b) {
        return std::tuple(a.line == 0, a.line, a.column) <
               std::tuple(b.line == 0, b.line, b.column);
      });
      result.errors = std::move(errors_);
    }
    return result;
  }

 private:
  static bool is_schedule(std::string_view key) {
    return std::any_of(kSchedules.begin(), kSchedules.end(),
                       [&](const ScheduleTable& t) { return t.key == key; });
  }

  void error(const toml::source_region& where, std::string message) {
    errors_.push_back({static_cast<int>(where.begin.line), static_cast<int>(where.begin.column),
                       std::move(message)});
  }
  void error(std::string message) { errors_.push_back({0, 0, std::move(message)}); }

  // A number, a TOML one or a string, read as a typed numeric answer is: one number and nothing
  // but blanks after it.
  std::optional<Single> number(const toml::node& node, std::string_view what) {
    std::string_view text;
    if (node.is_integer() || node.is_floating_point()) {
      text = source_.region(node.source());
    } else if (const auto* string = node.as_string()) {
      text = string->get();
    } else {
      error(node.source(), std::string(what) + " must be a number");
      return std::nullopt;
    }
    return answer(text, source_.region(node.source()), what, node.source());
  }

  // `text` read as a numeric answer; `shown` is how the file writes it.
  std::optional<Single> answer(std::string_view text, std::string_view shown, std::string_view what,
                               const toml::source_region& where) {
    const NumberAnswer read = read_number_answer(text);
    const std::string value = std::string(what) + " " + std::string(shown);
    switch (read.fit) {
      case AnswerFit::kFits:
        return read.value;
      case AnswerFit::kRedo:
        error(where, value + " is not a number");
        break;
      case AnswerFit::kOverflow:
        error(where, value + " is too large");
        break;
    }
    return std::nullopt;
  }

  // A number of years that the rule accepts, else nothing and the error.
  std::optional<Single> years(Single value, std::string_view what, const toml::node& node) {
    return years(value, what, source_.region(node.source()), node.source());
  }
  std::optional<Single> years(Single value, std::string_view what, std::string_view shown,
                              const toml::source_region& where) {
    const YearsCheck check = check_years(value);
    if (check == YearsCheck::kAccepted) return value;
    error(where,
          std::string(what) + " " + std::string(shown) + " " + std::string(years_refusal(check)));
    return std::nullopt;
  }

  void title(const toml::node& node, std::string& title) {
    const auto* string = node.as_string();
    if (string == nullptr) {
      error(node.source(), "title must be a string");
      return;
    }
    TitleText read = title_from_text(string->get(), characters_);
    if (read.error.empty()) {
      title = std::move(read.bytes);
    } else {
      error(node.source(), "title " + read.error);
    }
  }

  // A schedule's table into its field, as its dialog would fill it from the same answers typed
  // in ascending order of year; a table left out is a skipped schedule (or all zeros).
  void schedule(const toml::table& root, const ScheduleTable& table, LoanInputs& inputs) {
    YearSeries& series = inputs.*table.schedule;
    reset_schedule(series, table.carried ? kUnsetValue : 0_s);
    const toml::node* node = root.get(table.key);
    if (node == nullptr) {
      if (table.key == "rate") error("missing [rate] with the rate of year 1");
      if (table.carried) store_entry(series, 1_s, 0_s);  // skipped: 0 in every year
    } else if (const auto* years_table = node->as_table()) {
      const Entries entries = read_entries(*years_table, table);
      const bool has_first = std::any_of(entries.accepted.begin(), entries.accepted.end(),
                                         [](const Entry& e) { return e.year == 1_s; });
      // A refused entry may have been meant for year 1: it has been told already.
      if (table.carried && !has_first && entries.all_accepted) {
        error(node->source(), "[" + std::string(table.key) + "] has no year 1");
      }
      for (const Entry& entry : entries.accepted) store_entry(series, entry.year, entry.value);
    } else {
      error(node->source(), std::string(table.key) + " must be a table of years");
    }
    if (table.carried) fill_forward(series);
  }

  // The table's entries that pass every rule, by ascending year; a year given twice is told.
  Entries read_entries(const toml::table& years_table, const ScheduleTable& table) {
    Entries result;
    std::vector<Entry>& entries = result.accepted;
    for (auto&& [key, node] : years_table) {
      const auto year_number = answer(key.str(), key.str(), "year", key.source());
      const auto year =
          year_number ? years(*year_number, "year", key.str(), key.source()) : std::nullopt;
      auto value = number(node, table.value_name);
      if (value && table.brackets && is_decimal_bracket(*value)) {
        error(node.source(), std::string(table.value_name) + " " +
                                 std::string(source_.region(node.source())) +
                                 " must be 0 or at least 1: write 25% as 25");
        value.reset();
      }
      if (year && value) {
        entries.push_back({*year, *value, key.source().begin});
      } else {
        result.all_accepted = false;
      }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.year < b.year; });
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (entries[i].year == entries[i - 1].year) {
        const auto& [first, again] = std::minmax(entries[i - 1].at, entries[i].at);
        errors_.push_back({static_cast<int>(again.line), static_cast<int>(again.column),
                           "year " + std::to_string(round_to_whole(entries[i].year)) +
                               " is given twice: also at line " + std::to_string(first.line)});
      }
    }
    return result;
  }

  SourceText source_;
  const CharacterSet& characters_;
  std::vector<ScenarioError> errors_;
};

}  // namespace

std::string format_error(std::string_view file_name, const ScenarioError& error) {
  std::string out(file_name);
  if (error.line > 0) out += ":" + std::to_string(error.line) + ":" + std::to_string(error.column);
  return out + ": " + error.message;
}

ScenarioRead read_scenario(std::string_view text, const CharacterSet& characters) {
  // A byte-order mark, as some editors write one, is no character of the text: the TOML reader
  // skips it and counts the first line's columns after it, and so must the numbers' places.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ReaderText safe = text_for_reader(text);
  if (!safe.errors.empty()) return {std::nullopt, std::move(safe.errors)};
  ScenarioRead result;
  const toml::parse_result parsed = toml::parse(safe.text);
  if (!parsed) {
    const toml::parse_error& failure = parsed.error();
    result.errors.push_back({static_cast<int>(failure.source().begin.line),
                             static_cast<int>(failure.source().begin.column),
                             std::string(failure.description())});
  } else {
    result = ScenarioReader(text, safe, characters).read(parsed.table());
  }
  // The places are the file's own, not those of the escapes the reader was given.
  for (ScenarioError& error : result.errors)
    error.column = safe.file_column(error.line, error.column);
  return result;
}

}  // namespace lendscan
