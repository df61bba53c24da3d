// The screen model: cells, cursor, wrapping and the scrolling text area.
#include "console/screen.hpp"

#include <algorithm>
#include <stdexcept>

namespace lendscan {

namespace {

// Keeps the screen's characters in one flat string whose text rows form a ring starting at top_.
// Written text is cut into runs that fit a row, and both line ends and full rows go through
// next_row, which scrolls at the bottom of the text area. Listeners hear of each change after the
// cells or cursor state it concerns are updated, except that on_write comes before the column
// advances.
bool is_line_end(char c) {
  return c == 13 || c == 10;
}

}  // namespace

Screen::Screen(int width)
    : width_(width),
      cells_(static_cast<std::size_t>(kRows) * static_cast<std::size_t>(width), ' ') {
  if (width != 80 && width != 40) throw std::invalid_argument("screen width must be 80 or 40");
}

std::string Screen::row_text(int row) const {
  return cells_.substr(index(row, 0), static_cast<std::size_t>(width_));
}

std::string Screen::trimmed_row(int row) const {
  std::string text = row_text(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void Screen::write_char(unsigned char c) {
  const char text = static_cast<char>(c);
  write_text({&text, 1});
}

void Screen::write_text(std::string_view text) {
  while (!text.empty()) {
    if (is_line_end(text.front())) {
      line_end();
      text.remove_prefix(1);
      continue;
    }
    // The characters before the next line end that fit on this row go in one piece.
    const std::string_view row_part = text.substr(0, static_cast<std::size_t>(width_ - col_));
    // Without a line end both searches give npos and the run is all of row_part. At column 75 of
    // 80, ten plain characters split into five here and five on the next row.
    const std::string_view run =
        row_part.substr(0, std::min(row_part.find('\r'), row_part.find('\n')));
    std::copy(run.begin(), run.end(),
              cells_.begin() + static_cast<std::ptrdiff_t>(index(row_, col_)));
    for (auto* listener : listeners_) listener->on_write(run);
    col_ += static_cast<int>(run.size());
    // Wrapping at once keeps col_ below width_, so the next pass has room and the loop advances.
    if (col_ == width_) next_row();
    text.remove_prefix(run.size());
  }
}

void Screen::line_end() {
  next_row();
}

void Screen::next_row() {
  col_ = 0;
  if (row_ + 1 < kTextRows) {
    ++row_;
  } else {
    scroll_up();
  }
  for (auto* listener : listeners_) listener->on_newline();
}

void Screen::scroll_up() {
  // The leaving row must be saved before it is blanked below.
  if (keeping_history_) history_.append(cells_, index(0, 0), static_cast<std::size_t>(width_));
  // The top row, blanked, comes back as the bottom one.
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(0, 0)), width_, ' ');
  top_ = (top_ + 1) % kTextRows;
  ++scrolls_;
  for (auto* listener : listeners_) listener->on_scroll();
}

void Screen::clear() {
  std::fill(cells_.begin(), cells_.end(), ' ');
  top_ = 0;
  history_.clear();
  last_row_reversed_ = false;
  row_ = 0;
  col_ = 0;
  for (auto* listener : listeners_) listener->on_clear();
}

void Screen::move_cursor(int row, int col) {
  row_ = std::clamp(row, 0, kTextRows - 1);
  col_ = std::clamp(col, 0, width_ - 1);
}

void Screen::mark_history() {
  history_.clear();
  keeping_history_ = true;
}

void Screen::drop_history() {
  keeping_history_ = false;
  history_ = {};  // the memory too
}

}  // namespace lendscan
