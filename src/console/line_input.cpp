// The line input: the prompt, one edited line, and its reading as a number or a text item, with
// "?Redo from start" until the answer fits.
#include "console/line_input.hpp"

#include <optional>
#include <utility>

#include "console/line_editor.hpp"
#include "console/number_syntax.hpp"

namespace lendscan {

namespace {

// Hides the cursor again however the wait for a key ends.
class CursorWhileWaiting {
 public:
  CursorWhileWaiting(Display& display, bool insert_mode) : display_(display) {
    display_.show_cursor(insert_mode ? CursorShape::kInsert : CursorShape::kNormal);
  }
  ~CursorWhileWaiting() { display_.show_cursor(CursorShape::kHidden); }
  CursorWhileWaiting(const CursorWhileWaiting&) = delete;
  CursorWhileWaiting& operator=(const CursorWhileWaiting&) = delete;

 private:
  Display& display_;
};

// The text item of a text answer: a quoted item (to the closing quote, or to the end of the line
// without one) with only blanks after it, or the rest of the line without its trailing blanks and
// without a comma in it.
std::optional<std::string> text_item(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  line.remove_prefix(first);
  if (line.front() == '"') {
    line.remove_prefix(1);
    const auto close = line.find('"');
    if (close == std::string_view::npos) return std::string(line);
    if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(line.substr(0, close));
  }
  line = line.substr(0, line.find_last_not_of(' ') + 1);
  if (line.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(line);
}

// Writes the prompt and reads one line; keeps doing so while `read` says the answer does not fit,
// with the messages that say why.
template <typename Read>
auto prompt_until_fit(Console& console, std::string_view prompt, bool question_mark, Read read) {
  OutputTarget& screen = console.screen_target();
  for (;;) {
    write_text(screen, prompt, false);
    if (question_mark) write_text(screen, "? ", false);
    const std::string line = read_line(console);
    screen.end_line();
    auto [fit, value] = read(line);
    if (fit == AnswerFit::kFits) return value;
    if (fit == AnswerFit::kOverflow) write_line(screen, "Overflow");
    write_line(screen, "?Redo from start");
  }
}

}  // namespace

std::string read_line(Console& console) {
  LineEditor editor(console.screen(), console.display());
  for (;;) {
    Key key = [&] {
      const CursorWhileWaiting cursor(console.display(), editor.insert_mode());
      return console.read_key();
    }();
    if (editor.feed(key)) break;
  }
  if (editor.broken()) console.end_program();
  return editor.text();
}

Single prompt_number(Console& console, std::string_view prompt, bool question_mark) {
  return prompt_until_fit(console, prompt, question_mark, [](std::string_view line) {
    const NumberAnswer answer = read_number_answer(line);
    return std::pair(answer.fit, answer.value);
  });
}

std::string prompt_text(Console& console, std::string_view prompt, bool question_mark) {
  return prompt_until_fit(console, prompt, question_mark, [](std::string_view line) {
    auto item = text_item(line);
    if (!item) return std::pair(AnswerFit::kRedo, std::string());
    return std::pair(AnswerFit::kFits, std::move(*item));
  });
}

Single text_to_number(std::string_view text) {
  const ScannedNumber number = scan_number(text);
  if (number.overflow) throw RunFailure(FailureKind::kOverflow, {home::kTextAnswer, 0});
  return number.value;
}

}  // namespace lendscan
