#pragma once
// The line input behind every prompt: the line editor, numeric and text answers with
// "?Redo from start", and the number at the start of a text.

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/line_editor.hpp"
#include "console/single.hpp"

namespace lendscan {

// Reads one line, of at most kMaxLineLength characters, with the line editor; Ctrl-C / Ctrl-Break
// ends the run with "*Break*".
std::string read_line(Console& console);

// The prompt (and "? " when `question_mark`), one line, and its one number; asks again with
// "?Redo from start" (after "Overflow" for a number beyond the range) until the answer fits.
Single prompt_number(Console& console, std::string_view prompt, bool question_mark);

// The prompt (and "? " when `question_mark`), one line, and its one text item; asks again with
// "?Redo from start" until the answer fits.
std::string prompt_text(Console& console, std::string_view prompt, bool question_mark);

// The number at the start of a text, after leading blanks; 0 when it starts with none.
// Throws RunFailure kOverflow, at home::kTextAnswer, for a number beyond the range.
Single text_to_number(std::string_view text);

}  // namespace lendscan
