#pragma once
// The line editor as a state machine: it takes one key at a time and changes its line and the
// screen; whoever feeds it does the waiting for keys.

#include <cstddef>
#include <string>

#include "console/console.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"

namespace lendscan {

// The longest line the editor holds; a key that would make it longer is refused.
inline constexpr std::size_t kMaxLineLength = 255;

class LineEditor {
 public:
  // An empty line, in overwrite mode, that starts at the screen's cursor. When the display does
  // not echo line input, the screen stays as it is until the line is finished.
  LineEditor(Screen& screen, Display& display);

  // Process a key; returns true when the line is finished, by Enter or by a break. A finished
  // line takes no more keys.
  bool feed(Key key);

  const std::string& text() const noexcept { return text_; }
  // Index into text(), 0 to its length.
  std::size_t cursor() const noexcept { return cursor_; }
  bool insert_mode() const noexcept { return insert_mode_; }
  // The line was ended by Ctrl-C or Ctrl-Break, after "*Break*" was written: the run ends.
  bool broken() const noexcept { return state_ == State::kBroken; }
  bool finished() const noexcept { return state_ != State::kEditing; }

  // Where the line starts on the screen, counted from 0; the row moves up as the text area
  // scrolls.
  int start_row() const noexcept { return start_row_; }
  int start_col() const noexcept { return start_col_; }

 private:
  enum class State { kEditing, kEntered, kBroken };

  void finish(State how);
  void erase_line();
  void delete_at(std::size_t index);
  void cut_at_cursor();
  void tab();
  void enter_char(char c);
  void refuse();

  // The screen position of text index `index` (the cell after the line for its length).
  int row_of(std::size_t index) const;
  int col_of(std::size_t index) const;
  // Redraws the line from `from` on, blanks what was beyond its end when it held `old_length`
  // characters, and puts the screen's cursor at the editor's cursor.
  void redraw(std::size_t from, std::size_t old_length);
  void place_cursor();
  // Scrolls the text area until the cell of text index `index` is in it.
  void make_visible(std::size_t index);

  Screen& screen_;
  Display& display_;
  const bool echoes_;
  int start_row_;
  int start_col_;
  std::string text_;
  std::size_t cursor_ = 0;
  bool insert_mode_ = false;
  State state_ = State::kEditing;
};

}  // namespace lendscan
