#pragma once
// The scroll-back view of a screen report's end pause: the rows that scrolled off the screen
// since its history mark, followed by the text area as the report left it, seen 24 rows at a
// time, with a help line on row 25 while the view is away from the end.

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"

namespace lendscan {

class ScrollBack {
 public:
  // A page keeps one row of the last one in view.
  static constexpr int kPageStep = Screen::kTextRows - 1;

  // Takes the screen's history and all its rows as they stand; the view starts at the end.
  explicit ScrollBack(Screen& screen);
  // Puts the screen back as it was taken.
  ~ScrollBack();
  ScrollBack(const ScrollBack&) = delete;
  ScrollBack& operator=(const ScrollBack&) = delete;

  // The history's rows and the text area's.
  int line_count() const noexcept { return static_cast<int>(lines_.size()); }
  // The line shown on row 1, counted from 0.
  int top() const noexcept { return top_; }
  // At the end the screen is the one taken, cell for cell.
  bool at_end() const noexcept { return top_ == last_top(); }

  // Moves the view for Page Up/Down, Up/Down, Home and End; false for any other key, and for a
  // move that cannot go further.
  bool move(KeyName key) noexcept;
  // Puts the view's rows on the screen: the window, and row 25 (the help line away from the end).
  void show();
  // Where the view stands and the keys, e.g. "Lines 1-24 of 131   PgUp PgDn Home End: scroll
  // Space: continue", shortened to fit the screen's width.
  std::string help_line() const;

 private:
  int last_top() const noexcept { return line_count() - Screen::kTextRows; }
  void put_row(int row, const std::string& text);

  Screen& screen_;
  std::vector<std::string> lines_;  // the history, then the text area
  std::string last_row_;            // row 25 as taken
  bool last_row_reversed_;
  int top_;
};

// A screen report's end pause: waits for the space bar and ignores every other key; where the
// display scrolls back, the scroll keys move a view over the report meanwhile.
void wait_for_space_scrolling_back(Console& console);

}  // namespace lendscan
