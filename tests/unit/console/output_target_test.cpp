// The character and line-end rules of the screen and the printer.
#include <gtest/gtest.h>

#include <string>

#include "console/output_target.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

std::string printed(const testing::CapturePrinter& printer) {
  return printer.unfinished();
}

TEST(ScreenTarget, WrapsAtTheLastColumnAndAnEightyCharacterLineLeavesAnEmptyRow) {
  TestConsole t;
  auto& screen = t.console.screen_target();
  // The wrap after 80 characters puts the remaining five in row 1, and the line end then takes the
  // cursor to row 2.
  write_line(screen, std::string(85, 'x'));
  EXPECT_EQ(t.screen.trimmed_row(0), std::string(80, 'x'));
  EXPECT_EQ(t.screen.trimmed_row(1), "xxxxx");
  EXPECT_EQ(t.screen.cursor_row(), 2);

  // The 80th character wraps to row 3 by itself, then the line end moves on to row 4 and leaves
  // row 3 empty.
  write_line(screen, std::string(80, 'y'));
  EXPECT_EQ(t.screen.trimmed_row(2), std::string(80, 'y'));
  EXPECT_EQ(t.screen.trimmed_row(3), "");
  EXPECT_EQ(t.screen.cursor_row(), 4);
  EXPECT_EQ(t.stream.text, std::string(80, 'x') + "\nxxxxx\n" + std::string(80, 'y') + "\n\n");
}

TEST(PrinterTarget, EndsLinesWithCrLfAndAfterTheEightiethCharacter) {
  TestConsole t;
  auto& printer = t.printer_target;
  write_line(printer, std::string(85, 'x'));
  write_line(printer, std::string(80, 'y'));
  // Without text this is a bare line end, the last of the three that close the expected string;
  // the two before it are the wrap after the 80th character and that line's own end.
  write_line(printer);
  EXPECT_EQ(printed(t.printer),
            std::string(80, 'x') + "\r\nxxxxx\r\n" + std::string(80, 'y') + "\r\n\r\n\r\n");
}

TEST(PrinterTarget, ControlCharactersGoOutUnchangedAndDoNotCount) {
  TestConsole t;
  auto& printer = t.printer_target;
  printer.write_char(12);
  EXPECT_EQ(printer.column(), 0);
  // Moves the column off 0, so that the check after the carriage return shows a real reset.
  write_text(printer, "ab", false);
  printer.write_char(13);  // a carriage return is a whole line end
  EXPECT_EQ(printer.column(), 0);
  EXPECT_EQ(printed(t.printer), "\fab\r\n");
}

// A text item moves to a new line when it does not fit the rest of this one.
struct ItemCase {
  int before;
  int length;
  bool moved;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ItemCase; without it a failing case is shown as raw bytes.
void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << c.length << " characters after " << c.before;
}

class TextItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(TextItems, KeepWholeOnOneLineOnBothTargets) {
  const auto [before, length, moved] = GetParam();
  TestConsole t;
  // The cast gives both elements the type OutputTarget*, because a braced list in a range-for must
  // deduce one element type.
  for (OutputTarget* target :
       {&t.console.screen_target(), static_cast<OutputTarget*>(&t.printer_target)}) {
    write_text(*target, std::string(static_cast<std::size_t>(before), 'a'), false);
    write_text(*target, std::string(static_cast<std::size_t>(length), 'b'), true);
  }
  const std::string a(static_cast<std::size_t>(before), 'a');
  const std::string b(static_cast<std::size_t>(length), 'b');
  const bool fills = !moved && before + length == 80;
  std::string screen_rows = moved ? a + "\n" + b + "\n" : a + b + "\n";
  std::string paper = moved ? a + "\r\n" + b + "\r\n" : a + b + "\r\n";
  if (fills) {
    screen_rows += "\n";
    paper += "\r\n";
  }
  EXPECT_EQ(t.stream.text, screen_rows);
  EXPECT_EQ(printed(t.printer), paper);
}

// 72 + 8 and 79 + 1 reach 80 exactly and stay; 75 + 8 and 79 + 2 would pass it, so the item moves
// whole.
INSTANTIATE_TEST_SUITE_P(Table, TextItems,
                         ::testing::Values(ItemCase{75, 8, true},   // moved to the next line
                                           ItemCase{72, 8, false},  // fills the line to 80
                                           ItemCase{79, 1, false},  // the last column
                                           ItemCase{79, 2, true}));

TEST(Screen, ScrollsRowsOneTo24AndNeverWritesRow25) {
  TestConsole t;
  for (int line = 1; line <= 30; ++line)
    write_line(t.console.screen_target(), std::to_string(line));
  EXPECT_EQ(t.screen.trimmed_row(0), "8");
  EXPECT_EQ(t.screen.trimmed_row(22), "30");
  EXPECT_EQ(t.screen.trimmed_row(23), "");
  EXPECT_EQ(t.screen.trimmed_row(24), "");
  EXPECT_EQ(t.screen.cursor_row(), 23);
  EXPECT_EQ(t.screen.scroll_count(), 7u);

  // A character that fills the last column of row 24 scrolls at once.
  write_text(t.console.screen_target(), std::string(80, 'z'), false);
  EXPECT_EQ(t.screen.trimmed_row(22), std::string(80, 'z'));
  EXPECT_EQ(t.screen.cursor_row(), 23);
  EXPECT_EQ(t.screen.trimmed_row(24), "");
}

TEST(Screen, ClearBlanksEveryRowAndHomesTheCursor) {
  TestConsole t;
  write_text(t.console.screen_target(), "abc", false);
  t.console.clear_screen();
  EXPECT_EQ(t.screen.cursor_row(), 0);
  EXPECT_EQ(t.console.screen_target().column(), 0);
  for (const auto& row : t.rows()) EXPECT_EQ(row, "");
  // Clearing reaches the stream as a form feed after the text already sent, which is not taken
  // back.
  EXPECT_EQ(t.stream.text, "abc\f");
}

TEST(Screen, FortyColumnsWrapAtForty) {
  TestConsole t(true, 40);
  write_line(t.console.screen_target(), std::string(45, 'q'));
  EXPECT_EQ(t.screen.trimmed_row(0), std::string(40, 'q'));
  EXPECT_EQ(t.screen.trimmed_row(1), "qqqqq");
}

}  // namespace
}  // namespace lendscan
