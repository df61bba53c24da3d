// The line editor fed one key at a time on the screen model: editing keys, insert mode, the
// 255-character limit, refused keys, and the echo with its wrapping and scrolling.
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

// A terminal-like console with `prompt` written and an editor started after it.
struct EditorFixture : ::testing::Test {
  void start(std::string_view prompt = {}) {
    write_text(t.console.screen_target(), prompt, false);
    editor.emplace(t.screen, t.display);
  }
  void type(std::string_view text) {
    for (const char c : text) editor->feed(Key::character(static_cast<std::uint8_t>(c)));
  }
  void press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) editor->feed(key);
  }
  std::string row(int r) const { return t.screen.trimmed_row(r); }

  TestConsole t;
  std::optional<LineEditor> editor;
};

TEST_F(EditorFixture, EchoesTypedCharactersAndOverwritesInsideTheLine) {
  start("Name ");
  type("Smyth");
  EXPECT_EQ(row(0), "Name Smyth");
  EXPECT_EQ(t.screen.cursor_col(), 10);
  press(Key::left(), 3);
  EXPECT_EQ(editor->cursor(), 2u);
  type("i");
  EXPECT_EQ(editor->text(), "Smith");
  EXPECT_EQ(row(0), "Name Smith");
  EXPECT_EQ(t.screen.cursor_col(), 8);
  EXPECT_EQ(t.display.bells, 0);
}

TEST_F(EditorFixture, InsertModeInsertsBeforeTheCursorAndRedrawsTheRest) {
  start();
  type("abd");
  press(Key::left());
  press(Key::insert());
  EXPECT_TRUE(editor->insert_mode());
  type("c");
  EXPECT_EQ(editor->text(), "abcd");
  EXPECT_EQ(editor->cursor(), 3u);
  EXPECT_EQ(row(0), "abcd");
  press(Key::character(18));  // Ctrl-R, Insert's twin, switches it back off
  type("X");
  EXPECT_EQ(editor->text(), "abcX");
}

TEST_F(EditorFixture, BackspaceAndDeleteCloseTheGapOnTheScreen) {
  start("> ");
  type("abcdef");
  press(Key::left(), 3);
  press(Key::backspace());
  EXPECT_EQ(editor->text(), "abdef");
  EXPECT_EQ(editor->cursor(), 2u);
  press(Key::del());
  press(Key::character(127));
  EXPECT_EQ(editor->text(), "abf");
  EXPECT_EQ(t.screen.row_text(0).substr(0, 9), "> abf    ");
  EXPECT_EQ(t.screen.cursor_col(), 4);
  // At the ends they do nothing, and they are no refusal.
  press(Key::end());
  press(Key::del());
  press(Key::backspace(), 5);
  press(Key::backspace());
  EXPECT_EQ(editor->text(), "");
  EXPECT_EQ(t.display.bells, 0);
  EXPECT_EQ(row(0), ">");
}

TEST_F(EditorFixture, EscapeInTheMiddleBlanksTheLineAndGoesBackToItsStart) {
  start("Amount");
  type("1234");
  press(Key::left(), 2);
  press(Key::insert());
  press(Key::escape());
  EXPECT_EQ(editor->text(), "");
  EXPECT_EQ(editor->cursor(), 0u);
  EXPECT_FALSE(editor->insert_mode());
  EXPECT_EQ(row(0), "Amount");
  EXPECT_EQ(t.screen.cursor_col(), 6);
}

TEST_F(EditorFixture, CtrlEndCutsTheLineAtTheCursor) {
  for (const Key cut : {Key::named(KeyName::kCtrlEnd), Key::character(5)}) {
    start();
    type("abcdef");
    press(Key::left(), 3);
    press(cut);
    EXPECT_EQ(editor->text(), "abc");
    EXPECT_EQ(row(0), "abc");
    EXPECT_EQ(t.screen.cursor_col(), 3);
    t.screen.clear();
  }
}

TEST_F(EditorFixture, ArrowsAndEndMoveWithinTheLineOnly) {
  start("ab");
  type("xyz");
  press(Key::character(29), 5);  // left's twin, past the start
  EXPECT_EQ(editor->cursor(), 0u);
  EXPECT_EQ(t.screen.cursor_col(), 2);
  press(Key::right());
  press(Key::character(28));
  EXPECT_EQ(editor->cursor(), 2u);
  press(Key::right(), 3);
  EXPECT_EQ(editor->cursor(), 3u);
  press(Key::left(), 3);
  press(Key::character(14));  // End's twin
  EXPECT_EQ(editor->cursor(), 3u);
  EXPECT_EQ(t.screen.cursor_col(), 5);
  EXPECT_EQ(t.display.bells, 0);
}

TEST_F(EditorFixture, TabEntersBlanksToTheNextStopOfEight) {
  start("N? ");  // the cursor stands in column 4
  press(Key::character(9));
  EXPECT_EQ(editor->text(), "    ");
  EXPECT_EQ(t.screen.cursor_col() + 1, 8);
  type("x");
  press(Key::character(9));
  EXPECT_EQ(t.screen.cursor_col() + 1, 16);
  EXPECT_EQ(editor->text().size(), 12u);
  // In overwrite mode its blanks overwrite like typed blanks.
  press(Key::end());
  type("abcdefghij");
  press(Key::left(), 10);
  press(Key::character(9));
  EXPECT_EQ(editor->text(), std::string(4, ' ') + "x" + std::string(15, ' ') + "ij");
}

TEST_F(EditorFixture, RefusedKeysRingAndChangeNothing) {
  const std::vector<Key> refused = {
      Key::named(KeyName::kHome),
      Key::named(KeyName::kUp),
      Key::named(KeyName::kDown),
      Key::named(KeyName::kCtrlHome),
      Key::named(KeyName::kCtrlLeft),
      Key::named(KeyName::kCtrlRight),
      Key::named(KeyName::kCtrlEnter),
      Key::named(KeyName::kPageUp),
      Key::named(KeyName::kPageDown),
      Key::named(KeyName::kFunction),
      Key::named(KeyName::kOther),
      Key::character(0),
      Key::character(2),
      Key::character(6),
      Key::character(10),
      Key::character(11),
      Key::character(12),
      Key::character(30),
      Key::character(31),
  };
  start("P");
  type("abc");
  press(Key::left());
  press(Key::insert());
  const std::string screen_before = t.screen.row_text(0);
  for (const Key key : refused) {
    EXPECT_FALSE(editor->feed(key));
    EXPECT_EQ(editor->text(), "abc");
    EXPECT_EQ(editor->cursor(), 2u);
    EXPECT_TRUE(editor->insert_mode());
  }
  EXPECT_EQ(t.display.bells, static_cast<int>(refused.size()));
  EXPECT_EQ(t.screen.row_text(0), screen_before);
  EXPECT_EQ(t.screen.cursor_col(), 3);
}

TEST_F(EditorFixture, ControlCharactersWithoutAFunctionAreEntered) {
  start();
  for (const std::uint8_t code : {1, 4, 7, 15, 26, 200, 255}) press(Key::character(code));
  EXPECT_EQ(editor->text(), "\x01\x04\x07\x0f\x1a\xc8\xff");
  EXPECT_EQ(t.screen.cell(0, 2), 7);
  EXPECT_EQ(t.display.bells, 0);
}

// Which keys leave insert mode: the ones that move, cut or end; not the ones that edit in place.
TEST(LineEditorInsertMode, IsLeftByMovingCuttingAndEndingKeysOnly) {
  const std::vector<std::pair<Key, bool>> cases = {
      {Key::enter(), false},
      {Key::character(kBreakCode), false},
      {Key::escape(), false},
      {Key::left(), false},
      {Key::character(29), false},
      {Key::right(), false},
      {Key::character(28), false},
      {Key::end(), false},
      {Key::character(14), false},
      {Key::named(KeyName::kCtrlEnd), false},
      {Key::character(5), false},
      {Key::backspace(), true},
      {Key::del(), true},
      {Key::character(127), true},
      {Key::character(9), true},
      {Key::character('z'), true},
      {Key::named(KeyName::kHome), true},
  };
  for (const auto& [key, stays_on] : cases) {
    TestConsole t;
    LineEditor editor(t.screen, t.display);
    for (const char c : std::string("abcd")) editor.feed(Key::character(c));
    editor.feed(Key::left());
    editor.feed(Key::left());  // inside the line, so every key can act
    editor.feed(Key::insert());
    editor.feed(key);
    EXPECT_EQ(editor.insert_mode(), stays_on) << int(key.code()) << "/" << int(key.name());
  }
}

TEST(LineEditorInsertMode, IsLeftByArrowsThatCannotMove) {
  for (const Key key : {Key::left(), Key::right(), Key::end()}) {
    TestConsole t;
    LineEditor editor(t.screen, t.display);
    editor.feed(Key::insert());
    editor.feed(key);  // the line is empty: nothing to move over
    EXPECT_FALSE(editor.insert_mode());
  }
}

// The 256th character is refused in both modes, and so is a Tab that would reach 255.
TEST(LineEditorLimit, HoldsAtMost255Characters) {
  for (const bool echoes : {true, false}) {
    TestConsole t(echoes);
    LineEditor editor(t.screen, t.display);
    for (int i = 0; i < 255; ++i) editor.feed(Key::character('a' + i % 26));
    const std::string full = editor.text();
    ASSERT_EQ(full.size(), 255u);

    editor.feed(Key::character('x'));  // overwrite mode, cursor index 255
    EXPECT_EQ(t.display.bells, 1);
    editor.feed(Key::left());
    editor.feed(Key::insert());
    editor.feed(Key::character('x'));  // insert mode, line full
    EXPECT_EQ(t.display.bells, 2);
    EXPECT_EQ(editor.text(), full);
    editor.feed(Key::character(18));
    editor.feed(Key::character('x'));  // overwrite inside the line is still fine
    EXPECT_EQ(editor.text(), full.substr(0, 254) + "x");
    EXPECT_EQ(t.display.bells, 2);

    for (int i = 0; i < 5; ++i) editor.feed(Key::backspace());
    ASSERT_EQ(editor.text().size(), 250u);
    editor.feed(Key::character(9));  // column 11: five blanks would reach 255
    EXPECT_EQ(t.display.bells, 3);
    EXPECT_EQ(editor.text().size(), 250u);
    if (echoes) {
      // The refusals left the screen alone: the line's end is where the 250th character is.
      EXPECT_EQ(t.screen.trimmed_row(3), full.substr(240, 10));
    }
  }
}

TEST_F(EditorFixture, ALineWrapsOntoTheNextRowAndBackspaceCrossesBack) {
  start(std::string(75, 'p'));
  type("0123456789");
  EXPECT_EQ(row(0), std::string(75, 'p') + "01234");
  EXPECT_EQ(row(1), "56789");
  EXPECT_EQ(t.screen.cursor_row(), 1);
  EXPECT_EQ(t.screen.cursor_col(), 5);
  press(Key::backspace(), 6);
  EXPECT_EQ(editor->text(), "0123");
  EXPECT_EQ(row(0), std::string(75, 'p') + "0123");
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(t.screen.cursor_row(), 0);
  EXPECT_EQ(t.screen.cursor_col(), 79);
  // Left from column 1 goes to the last column of the row above.
  type("4567");
  press(Key::left(), 4);
  EXPECT_EQ(t.screen.cursor_row(), 0);
  EXPECT_EQ(t.screen.cursor_col(), 79);
}

TEST_F(EditorFixture, ALineThatReachesBelowTheTextAreaScrollsItAndItsStartMovesUp) {
  for (int i = 0; i < 23; ++i) write_line(t.console.screen_target(), "line " + std::to_string(i));
  start("Title ");
  ASSERT_EQ(t.screen.cursor_row(), 23);
  const auto scrolls = t.screen.scroll_count();
  type(std::string(73, 'a'));
  EXPECT_EQ(t.screen.scroll_count(), scrolls);
  type("b");  // fills column 80: the cursor goes to the next row, which scrolls into view
  EXPECT_EQ(t.screen.scroll_count(), scrolls + 1);
  EXPECT_EQ(editor->start_row(), 22);
  EXPECT_EQ(row(22), "Title " + std::string(73, 'a') + "b");
  EXPECT_EQ(row(21), "line 22");
  EXPECT_EQ(t.screen.cursor_row(), 23);
  EXPECT_EQ(t.screen.cursor_col(), 0);
  // Insert mode pushing the line on into another row scrolls again.
  type(std::string(78, 'c'));
  press(Key::character(29), 78);  // back to the first c, on the last row
  press(Key::insert());
  type("dd");
  EXPECT_EQ(t.screen.scroll_count(), scrolls + 1);
  type("d");
  EXPECT_EQ(t.screen.scroll_count(), scrolls + 2);
  EXPECT_EQ(editor->start_row(), 21);
  EXPECT_EQ(row(21), "Title " + std::string(73, 'a') + "b");
  EXPECT_EQ(row(22), "ddd" + std::string(77, 'c'));
  EXPECT_EQ(row(23), "c");
  EXPECT_EQ(t.screen.cursor_row(), 22);
  EXPECT_EQ(t.screen.cursor_col(), 3);
  EXPECT_EQ(t.screen.trimmed_row(24), "");  // row 25 is never written
  // Escape blanks every row of the line and goes back to its (moved) start.
  press(Key::escape());
  EXPECT_EQ(row(21), "Title");
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(t.screen.cursor_row(), 21);
  EXPECT_EQ(t.screen.cursor_col(), 6);
}

TEST_F(EditorFixture, MovingOntoTheCellAfterAFullLastRowScrolls) {
  for (int i = 0; i < 23; ++i) t.screen.line_end();
  start();
  type(std::string(79, 'a'));
  press(Key::left(), 10);
  press(Key::insert());
  type("x");  // the line now fills row 24, but the cursor is inside it
  const auto scrolls = t.screen.scroll_count();
  press(Key::end());
  EXPECT_EQ(t.screen.scroll_count(), scrolls + 1);
  EXPECT_EQ(editor->start_row(), 22);
  EXPECT_EQ(t.screen.cursor_row(), 23);
  EXPECT_EQ(t.screen.cursor_col(), 0);
}

TEST(LineEditorOnNarrowScreen, WrapsAtColumn40) {
  TestConsole t(true, 40);
  LineEditor editor(t.screen, t.display);
  for (int i = 0; i < 45; ++i) editor.feed(Key::character('x'));
  EXPECT_EQ(t.screen.trimmed_row(0), std::string(40, 'x'));
  EXPECT_EQ(t.screen.trimmed_row(1), std::string(5, 'x'));
  editor.feed(Key::character(9));  // from column 6 to column 8
  EXPECT_EQ(t.screen.cursor_col() + 1, 8);
}

TEST(LineEditorEnd, EnterFinishesTheLineAndTakesNoMoreKeys) {
  TestConsole t;
  LineEditor editor(t.screen, t.display);
  for (const char c : std::string("abc")) editor.feed(Key::character(c));
  editor.feed(Key::left());
  EXPECT_TRUE(editor.feed(Key::enter()));
  EXPECT_FALSE(editor.broken());
  EXPECT_EQ(t.screen.cursor_col(), 3);  // below the whole line comes next
  EXPECT_TRUE(editor.feed(Key::character('x')));
  EXPECT_EQ(editor.text(), "abc");
  EXPECT_EQ(t.screen.trimmed_row(0), "abc");
}

}  // namespace
}  // namespace lendscan
