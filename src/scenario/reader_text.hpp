#pragma once
// The text of a scenario file as the TOML reader is given it. The reader (3.3) tests characters
// for blanks, to skip them or to find the end of a token it reports, and that test is undefined
// for some letters (its table of ranges misses them). So none of them reaches it raw: inside a
// "..." string (a quoted key included) such a letter becomes its \u escape, which the reader turns
// back into the letter; inside a comment a "?", which nothing reads; anywhere else, a '...'
// string included (it has no escapes), it is a fault at its place.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenario/scenario.hpp"

namespace lendscan {

// The letters the reader cannot test: U+00A1 to U+0499, U+2C5E to U+3057 but U+3000, and U+FB26
// to U+FEFE.
bool reader_cannot_take(char32_t c);

struct ReaderText {
  std::string text;                   // what the reader gets
  std::vector<ScenarioError> errors;  // the letters that could not stay, at their places

  // The column of the file's own text for a column of `text` on `line` (both from 1): each escape
  // made the line longer after it.
  int file_column(int line, int column) const;

  // Per line from 1: the column of `text` just after each escape, and the characters it added.
  std::vector<std::vector<std::pair<int, int>>> widened;
};

ReaderText text_for_reader(std::string_view file_text);

}  // namespace lendscan
