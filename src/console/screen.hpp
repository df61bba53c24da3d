#pragma once
// The text screen: 25 rows of `width` cells, rows 1 to 24 a scrolling text area, row 25 never
// written. It is the one truth of what is on the screen; the front ends only show it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lendscan {

// Told about the screen's changes as they happen. The stream front end writes the characters in
// order from these; the terminal front end uses them to draw what changed.
class ScreenListener {
 public:
  virtual ~ScreenListener() = default;
  // The character writer put `run` at the cursor, all on the cursor's row (before the cursor
  // moved on).
  virtual void on_write(std::string_view run) { (void)run; }
  // The cursor went to the start of the next row: a line end, or a character that filled the row.
  virtual void on_newline() {}
  // Rows 1 to 24 scrolled up by one row.
  virtual void on_scroll() {}
  virtual void on_clear() {}
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kTextRows = 24;

  // `width` is 80 or 40.
  explicit Screen(int width = 80);

  int width() const noexcept { return width_; }
  // The cursor, counted from 0: row 0 to 23, column 0 to width - 1. The column is `column`.
  int cursor_row() const noexcept { return row_; }
  int cursor_col() const noexcept { return col_; }

  unsigned char cell(int row, int col) const {
    return static_cast<unsigned char>(cells_[index(row, col)]);
  }
  // One row, all `width` cells.
  std::string row_text(int row) const;
  // One row without its trailing blanks.
  std::string trimmed_row(int row) const;

  // Writes one character: 13 and 10 are a line end; any other code is drawn at the cursor, which
  // moves on and, after the last column, goes to the next row, scrolling when needed.
  void write_char(unsigned char c);
  // Writes each character of `text` as write_char does.
  void write_text(std::string_view text);
  // Cursor to column 1 of the next row; on the last text row the area scrolls.
  void line_end();
  // Blanks all 25 rows; cursor to the top left.
  void clear();

  // For the line editor, which redraws its line in place: set a cell, move the cursor (within
  // the text area), and scroll the text area up by one row (the cursor stays where it is).
  void put_cell(int row, int col, unsigned char c) {
    cells_[index(row, col)] = static_cast<char>(c);
  }
  void move_cursor(int row, int col);
  void scroll_up();
  // How many times the text area has scrolled since the start.
  std::uint64_t scroll_count() const noexcept { return scrolls_; }

  // From `mark_history` to `drop_history`, every row that scrolls off the top of the text area
  // is kept, oldest first. A clear empties it: what stood above a cleared screen is not above it.
  void mark_history();
  void drop_history();
  // The rows kept, and row `i` of them (0 the oldest): all `width` cells.
  int history_rows() const noexcept {
    return static_cast<int>(history_.size() / static_cast<std::size_t>(width_));
  }
  std::string_view history_row(int i) const {
    return std::string_view(history_).substr(
        static_cast<std::size_t>(i) * static_cast<std::size_t>(width_),
        static_cast<std::size_t>(width_));
  }

  // Row 25 shown in reverse video, as a help line is; a clear sets it back to normal.
  void set_last_row_reversed(bool reversed) noexcept { last_row_reversed_ = reversed; }
  bool last_row_reversed() const noexcept { return last_row_reversed_; }

  void add_listener(ScreenListener* listener) { listeners_.push_back(listener); }

 private:
  // The text area is a ring of rows, so that a scroll moves no cell: text row 0 is kept at
  // `top_`. Row 25 stays where it is.
  std::size_t index(int row, int col) const {
    const int kept = row < kTextRows ? (row + top_) % kTextRows : row;
    return static_cast<std::size_t>(kept) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(col);
  }
  void next_row();

  int width_;
  int row_ = 0;
  int col_ = 0;
  int top_ = 0;
  std::uint64_t scrolls_ = 0;
  std::string cells_;  // the bytes of the rows, one after the other
  bool keeping_history_ = false;
  std::string history_;  // the kept rows, one after the other
  bool last_row_reversed_ = false;
  std::vector<ScreenListener*> listeners_;
};

// Keeps the rows that scroll off `screen` while it lives.
class HistoryMark {
 public:
  explicit HistoryMark(Screen& screen) : screen_(screen) { screen_.mark_history(); }
  ~HistoryMark() { screen_.drop_history(); }
  HistoryMark(const HistoryMark&) = delete;
  HistoryMark& operator=(const HistoryMark&) = delete;

 private:
  Screen& screen_;
};

}  // namespace lendscan
