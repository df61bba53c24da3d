// The screen model's writer and its text area: pieces of text that cross rows and line ends,
// and rows that stay in their places however often the area has scrolled.
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_text.hpp"

namespace lendscan {
namespace {

// Every piece the listener is told of, as it came.
class PieceLog final : public ScreenListener {
 public:
  void on_write(std::string_view run) override { pieces.emplace_back(run); }
  void on_newline() override { pieces.emplace_back("|"); }
  std::vector<std::string> pieces;
};

TEST(ScreenWriter, ATextIsToldInPiecesThatEachStayOnOneRow) {
  Screen screen(40);
  PieceLog log;
  screen.add_listener(&log);
  screen.write_text("ab\rcd\n\n" + std::string(45, 'q') + "\r\n");
  // CR LF in a text is two line ends: the writer knows no pairs, only the stream's reader does.
  EXPECT_EQ(log.pieces, (std::vector<std::string>{"ab", "|", "cd", "|", "|", std::string(40, 'q'),
                                                  "|", "qqqqq", "|", "|"}));
  EXPECT_EQ(screen.trimmed_row(0), "ab");
  EXPECT_EQ(screen.trimmed_row(1), "cd");
  EXPECT_EQ(screen.trimmed_row(2), "");
  EXPECT_EQ(screen.trimmed_row(3), std::string(40, 'q'));
  EXPECT_EQ(screen.trimmed_row(4), "qqqqq");
  EXPECT_EQ(screen.cursor_row(), 6);
  EXPECT_EQ(screen.cursor_col(), 0);
}

TEST(ScreenWriter, ATextAndItsCharactersOneByOneGiveTheSameScreenAndStream) {
  const std::string text = "x\n" + std::string(79, 'a') + "bc\r" + std::string(200, 'z') + "end";
  Screen whole(80);
  Screen single(80);
  ScreenText whole_stream;
  ScreenText single_stream;
  whole.add_listener(&whole_stream);
  single.add_listener(&single_stream);
  for (int pass = 0; pass < 10; ++pass) {  // enough to scroll
    whole.write_text(text);
    for (const char c : text) single.write_char(static_cast<unsigned char>(c));
  }
  EXPECT_EQ(whole_stream.text, single_stream.text);
  for (int row = 0; row < Screen::kRows; ++row)
    EXPECT_EQ(whole.row_text(row), single.row_text(row));
  EXPECT_EQ(whole.cursor_row(), single.cursor_row());
  EXPECT_EQ(whole.cursor_col(), single.cursor_col());
}

TEST(ScreenTextArea, RowsKeepTheirPlacesOverManyScrollsAndAClear) {
  Screen screen(80);
  screen.put_cell(Screen::kTextRows, 0, 'L');  // row 25 is outside the scrolling area
  // 60 lines: the area scrolls 37 times, more than once round its 24 rows.
  for (int line = 1; line <= 60; ++line) {
    screen.write_text(std::to_string(line));
    screen.line_end();
  }
  EXPECT_EQ(screen.scroll_count(), 37u);
  for (int row = 0; row < Screen::kTextRows - 1; ++row) {
    EXPECT_EQ(screen.trimmed_row(row), std::to_string(38 + row)) << "row " << row;
  }
  EXPECT_EQ(screen.trimmed_row(Screen::kTextRows - 1), "");
  EXPECT_EQ(screen.trimmed_row(Screen::kTextRows), "L");

  // The editor's cells land on the rows the writer's do.
  screen.put_cell(0, 5, '*');
  EXPECT_EQ(screen.cell(0, 5), '*');
  EXPECT_EQ(screen.trimmed_row(0), "38   *");
  screen.scroll_up();
  EXPECT_EQ(screen.trimmed_row(0), "39");
  EXPECT_EQ(screen.trimmed_row(Screen::kTextRows - 1), "");

  screen.clear();
  for (int row = 0; row < Screen::kRows; ++row) EXPECT_EQ(screen.trimmed_row(row), "");
  screen.write_text("top");
  EXPECT_EQ(screen.trimmed_row(0), "top");
}

}  // namespace
}  // namespace lendscan
