// The scroll-back view: its position, its rows on the screen and the pause that drives it.
#include "console/scroll_back.hpp"

#include <algorithm>

namespace lendscan {

// Lets the user look back over a report by copying the screen's rows and writing a 24-row window
// of them back into its cells. Construction takes the kept history first and then the text area,
// so there are at least 24 lines and the last top is never negative. A key changes only `top_` in
// `move`; `show` must follow to draw it.
ScrollBack::ScrollBack(Screen& screen)
    : screen_(screen),
      last_row_(screen.row_text(Screen::kTextRows)),
      last_row_reversed_(screen.last_row_reversed()) {
  for (int row = 0; row < screen.history_rows(); ++row)
    lines_.emplace_back(screen.history_row(row));
  for (int row = 0; row < Screen::kTextRows; ++row) lines_.push_back(screen.row_text(row));
  top_ = last_top();
}

ScrollBack::~ScrollBack() {
  // The last 24 lines are the text area as taken, so showing the end undoes the scrolling.
  top_ = last_top();
  show();
}

bool ScrollBack::move(KeyName key) noexcept {
  int wanted = top_;
  switch (key) {
    case KeyName::kPageUp:
      wanted -= kPageStep;
      break;
    case KeyName::kPageDown:
      wanted += kPageStep;
      break;
    case KeyName::kUp:
      wanted -= 1;
      break;
    case KeyName::kDown:
      wanted += 1;
      break;
    case KeyName::kHome:
      wanted = 0;
      break;
    case KeyName::kEnd:
      wanted = last_top();
      break;
    default:
      return false;
  }
  // With 131 lines the last top is 107: Page Down from 100 asks for 123 and gets 107.
  wanted = std::clamp(wanted, 0, last_top());
  if (wanted == top_) return false;
  top_ = wanted;
  return true;
}

void ScrollBack::show() {
  for (int row = 0; row < Screen::kTextRows; ++row) {
    put_row(row, lines_[static_cast<std::size_t>(top_ + row)]);
  }
  if (at_end()) {
    put_row(Screen::kTextRows, last_row_);
    screen_.set_last_row_reversed(last_row_reversed_);
  } else {
    put_row(Screen::kTextRows, help_line());
    screen_.set_last_row_reversed(true);
  }
}

std::string ScrollBack::help_line() const {
  const std::string where = "Lines " + std::to_string(top_ + 1) + "-" +
                            std::to_string(top_ + Screen::kTextRows) + " of " +
                            std::to_string(line_count());
  std::string line = where + "   PgUp PgDn Home End: scroll   Space: continue";
  // 40 columns keep the position and the way out.
  if (static_cast<int>(line.size()) > screen_.width()) line = where + "   Space: continue";
  line.resize(std::min(line.size(), static_cast<std::size_t>(screen_.width())));
  return line;
}

void ScrollBack::put_row(int row, const std::string& text) {
  for (int col = 0; col < screen_.width(); ++col) {
    const auto at = static_cast<std::size_t>(col);
    // Blanks past the text's end overwrite what the row held before.
    screen_.put_cell(row, col, at < text.size() ? static_cast<unsigned char>(text[at]) : ' ');
  }
}

void wait_for_space_scrolling_back(Console& console) {
  if (!console.display().scrolls_back()) {
    console.wait_key_among(" ");
    return;
  }
  ScrollBack view(console.screen());
  for (;;) {
    const Key key = console.read_key();
    // Returning destroys `view`, which restores the screen before the caller goes on.
    if (key == Key::character(' ')) return;
    if (view.move(key.name())) view.show();
  }
}

}  // namespace lendscan
