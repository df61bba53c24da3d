#pragma once
// Scenario files: a loan's inputs and printer title as TOML text, read and written.
//
// Reading gives exactly the inputs that typing the same answers in the first pass gives: each
// number is read from its own text in the file by the number syntax of typed answers, every value
// is judged by the dialogs' own rules, and the entries of a schedule go in by ascending year.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inputs/loan_inputs.hpp"

namespace lendscan {

struct Scenario {
  LoanInputs inputs;
  std::string title;  // the printer run's title, one byte per character; empty for none
  friend bool operator==(const Scenario&, const Scenario&) = default;
};

// The characters of a title: a file holds Unicode text, the program one byte per character.
struct CharacterSet {
  std::optional<std::uint8_t> (*byte_of)(char32_t) noexcept;  // nothing: no byte shows it
  char32_t (*glyph_of)(std::uint8_t) noexcept;
};

// A title from Unicode text: its bytes, or an error message when a character has no byte or the
// title is longer than the printer run takes.
struct TitleText {
  std::string bytes;
  std::string error;  // empty when the title is good
};
TitleText title_from_text(std::string_view text, const CharacterSet& characters);

// A title's bytes as Unicode text in UTF-8, each byte as the character it shows.
std::string title_as_text(std::string_view title, const CharacterSet& characters);

// One thing wrong with a file, at its line and column (counted from 1, in characters); line 0
// when it has no place, as a value that is missing.
struct ScenarioError {
  int line = 0;
  int column = 0;
  std::string message;
  friend bool operator==(const ScenarioError&, const ScenarioError&) = default;
};

// "house.toml:7:1: year 61 is outside 1 to 60", or "house.toml: no period" without a place.
std::string format_error(std::string_view file_name, const ScenarioError& error);

// A scenario, or everything wrong with the text (never both): a text with any error gives no
// inputs at all. Errors come in the order of the text; those without a place last.
struct ScenarioRead {
  std::optional<Scenario> scenario;
  std::vector<ScenarioError> errors;
};
ScenarioRead read_scenario(std::string_view text, const CharacterSet& characters);

// The text of a scenario that reads back to the same inputs and title: the carried-forward
// schedules as one entry per year where the value changes, points and direct costs as their
// non-zero years, a tax or inflation schedule of zeros as no table, every number as its shortest
// decimal. Holds for every input the dialogs can make.
std::string write_scenario(const Scenario& scenario, const CharacterSet& characters);

}  // namespace lendscan
