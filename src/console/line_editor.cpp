// The line editor: the editing keys, the 255-character limit, and the echo of the line on the
// screen with its wrapping and scrolling.
#include "console/line_editor.hpp"

#include <algorithm>
#include <string_view>

namespace lendscan {

namespace {

// What a key does in the line editor.
enum class Action {
  kEnter,
  kBreak,
  kEscape,
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kEnd,
  kCutToEnd,
  kToggleInsert,
  kTab,
  kRefuse,
  kCharacter,
};

// The editing function of a key: named keys by their name, characters by their code.
Action action_of(Key key) {
  switch (key.name()) {
    case KeyName::kNone:
      break;
    case KeyName::kLeft:
      return Action::kLeft;
    case KeyName::kRight:
      return Action::kRight;
    case KeyName::kEnd:
      return Action::kEnd;
    case KeyName::kCtrlEnd:
      return Action::kCutToEnd;
    case KeyName::kInsert:
      return Action::kToggleInsert;
    case KeyName::kDelete:
      return Action::kDelete;
    default:
      return Action::kRefuse;  // Home, Up, Down, Page keys, function keys, Alt, ...
  }
  switch (key.code()) {
    case 13:
      return Action::kEnter;
    case kBreakCode:
      return Action::kBreak;
    case 27:
      return Action::kEscape;
    case 8:
      return Action::kBackspace;
    case 127:
      return Action::kDelete;
    case 29:
      return Action::kLeft;
    case 28:
      return Action::kRight;
    case 14:
      return Action::kEnd;
    case 5:
      return Action::kCutToEnd;
    case 18:
      return Action::kToggleInsert;
    case 9:
      return Action::kTab;
    case 2:
    case 6:
    case 10:
    case 11:
    case 12:
    case 30:
    case 31:
      return Action::kRefuse;
    default:
      return Action::kCharacter;
  }
}

// The keys that move the cursor or end or cut the line also leave insert mode.
bool leaves_insert_mode(Action action) {
  switch (action) {
    case Action::kEnter:
    case Action::kBreak:
    case Action::kEscape:
    case Action::kLeft:
    case Action::kRight:
    case Action::kEnd:
    case Action::kCutToEnd:
      return true;
    default:
      return false;
  }
}

constexpr int kTabStop = 8;

}  // namespace

LineEditor::LineEditor(Screen& screen, Display& display)
    : screen_(screen),
      display_(display),
      echoes_(display.echoes_line_input()),
      start_row_(screen.cursor_row()),
      start_col_(screen.cursor_col()) {}

bool LineEditor::feed(Key key) {
  if (finished()) return true;
  const Action action = action_of(key);
  if (leaves_insert_mode(action)) insert_mode_ = false;
  switch (action) {
    case Action::kEnter:
      finish(State::kEntered);
      break;
    case Action::kBreak:
      finish(State::kBroken);
      break;
    case Action::kEscape:
      erase_line();
      break;
    case Action::kBackspace:
      if (cursor_ > 0) {
        --cursor_;
        delete_at(cursor_);
      }
      break;
    case Action::kDelete:
      if (cursor_ < text_.size()) delete_at(cursor_);
      break;
    case Action::kLeft:
      if (cursor_ > 0) --cursor_;
      place_cursor();
      break;
    case Action::kRight:
      if (cursor_ < text_.size()) ++cursor_;
      place_cursor();
      break;
    case Action::kEnd:
      cursor_ = text_.size();
      place_cursor();
      break;
    case Action::kCutToEnd:
      cut_at_cursor();
      break;
    case Action::kToggleInsert:
      insert_mode_ = !insert_mode_;
      break;
    case Action::kTab:
      tab();
      break;
    case Action::kRefuse:
      refuse();
      break;
    case Action::kCharacter:
      enter_char(static_cast<char>(key.code()));
      break;
  }
  return finished();
}

// Ends the line; in stream mode its text is written now, once, unless the terminal has shown
// it. A break adds its own lines.
void LineEditor::finish(State how) {
  // The line end that follows starts below the whole line, wherever the cursor stood in it.
  if (echoes_) {
    make_visible(text_.size());
    screen_.move_cursor(row_of(text_.size()), col_of(text_.size()));
  } else if (how == State::kBroken || !display_.line_shown_by_terminal()) {
    for (const char c : text_) screen_.write_char(static_cast<unsigned char>(c));
  }
  state_ = how;
  if (how == State::kBroken) {
    screen_.line_end();
    for (const char c : std::string_view("*Break*")) {
      screen_.write_char(static_cast<unsigned char>(c));
    }
    screen_.line_end();
  }
}

// Escape: the line is blanked on the screen and emptied; the cursor goes back to its start.
void LineEditor::erase_line() {
  const std::size_t old_length = text_.size();
  text_.clear();
  cursor_ = 0;
  redraw(0, old_length);
}

// Removes one character; the rest of the line closes up on the screen.
void LineEditor::delete_at(std::size_t index) {
  const std::size_t old_length = text_.size();
  text_.erase(index, 1);
  redraw(index, old_length);
}

// Ctrl-End: the line ends at the cursor; what followed is blanked.
void LineEditor::cut_at_cursor() {
  const std::size_t old_length = text_.size();
  text_.resize(cursor_);
  redraw(cursor_, old_length);
}

// Tab: blanks typed up to the next tab stop, or refused when they would fill the line.
void LineEditor::tab() {
  // Columns counted from 1: the blanks bring the cursor to the next multiple of 8.
  const auto blanks = static_cast<std::size_t>(kTabStop - (col_of(cursor_) + 1) % kTabStop);
  if (text_.size() + blanks >= kMaxLineLength) {
    refuse();
    return;
  }
  for (std::size_t i = 0; i < blanks; ++i) enter_char(' ');
}

// A character appended, overwriting, or inserted in insert mode; refused at the limit.
void LineEditor::enter_char(char c) {
  if (cursor_ >= kMaxLineLength || (insert_mode_ && text_.size() >= kMaxLineLength)) {
    refuse();
    return;
  }
  const std::size_t old_length = text_.size();
  if (cursor_ == text_.size()) {
    text_.push_back(c);
  } else if (insert_mode_) {
    text_.insert(cursor_, 1, c);
  } else {
    text_[cursor_] = c;
  }
  ++cursor_;
  redraw(cursor_ - 1, old_length);
}

// The refusal signal; the line and the screen stay as they are.
void LineEditor::refuse() {
  display_.bell();
}

int LineEditor::row_of(std::size_t index) const {
  return start_row_ + (start_col_ + static_cast<int>(index)) / screen_.width();
}

int LineEditor::col_of(std::size_t index) const {
  return (start_col_ + static_cast<int>(index)) % screen_.width();
}

void LineEditor::redraw(std::size_t from, std::size_t old_length) {
  if (!echoes_) return;
  make_visible(std::max(cursor_, text_.empty() ? 0 : text_.size() - 1));
  const std::size_t end = std::max(text_.size(), old_length);
  for (std::size_t i = from; i < end; ++i) {
    const int row = row_of(i);
    if (row < 0) continue;  // a start that has scrolled away above the top
    screen_.put_cell(row, col_of(i), i < text_.size() ? static_cast<unsigned char>(text_[i]) : ' ');
  }
  place_cursor();
}

void LineEditor::place_cursor() {
  if (!echoes_) return;
  // Moving onto the cell after a line that fills the last row scrolls, as typing there would.
  make_visible(cursor_);
  screen_.move_cursor(row_of(cursor_), col_of(cursor_));
}

void LineEditor::make_visible(std::size_t index) {
  while (row_of(index) >= Screen::kTextRows) {
    screen_.scroll_up();
    --start_row_;
  }
}

}  // namespace lendscan
