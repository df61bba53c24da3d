// The screen's history, the scroll-back view over it and the end pause that drives the view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/screen_text.hpp"
#include "console/scroll_back.hpp"
#include "support/capture_printer.hpp"

namespace lendscan {
namespace {

using testing::CapturePrinter;

// Writes the lines "line 1" to "line `count`" on the screen, one row each.
void write_numbered_lines(Screen& screen, int count, int from = 1) {
  for (int n = from; n < from + count; ++n) {
    for (const char c : "line " + std::to_string(n))
      screen.write_char(static_cast<unsigned char>(c));
    screen.line_end();
  }
}

std::vector<std::string> all_rows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 0; row < Screen::kRows; ++row) rows.push_back(screen.row_text(row));
  return rows;
}

TEST(ScreenHistory, KeepsTheRowsThatScrollOffFromTheMarkUntilItIsDropped) {
  Screen screen(40);
  write_numbered_lines(screen, 30);  // before the mark: rows 1 to 7 went, unkept
  {
    const HistoryMark mark(screen);
    EXPECT_TRUE(screen.history_rows() == 0);
    write_numbered_lines(screen, 3, 31);
    ASSERT_EQ(screen.history_rows(), 3);
    EXPECT_EQ(screen.history_row(0), "line 8" + std::string(34, ' '));  // whole rows, 40 cells
    EXPECT_EQ(screen.history_row(2).substr(0, 7), "line 10");
    screen.scroll_up();  // the line editor's own scroll counts too
    EXPECT_EQ(screen.history_row(screen.history_rows() - 1).substr(0, 7), "line 11");

    screen.clear();  // nothing above a cleared screen belongs to it; keeping goes on
    EXPECT_TRUE(screen.history_rows() == 0);
    write_numbered_lines(screen, 24);  // the 24th line end scrolls once
    ASSERT_EQ(screen.history_rows(), 1);
    EXPECT_EQ(screen.history_row(0).substr(0, 6), "line 1");
  }
  EXPECT_TRUE(screen.history_rows() == 0);
  write_numbered_lines(screen, 5);
  EXPECT_TRUE(screen.history_rows() == 0);
}

// A report's end screen with `history_rows` rows scrolled off since the mark: lines "line 1" on,
// then the cursor's empty row. The view then has `history_rows` + 24 lines.
void write_report_like(Screen& screen, int history_rows) {
  write_numbered_lines(screen, history_rows + Screen::kTextRows - 1);
}

constexpr KeyName kPgUp = KeyName::kPageUp;
constexpr KeyName kPgDn = KeyName::kPageDown;
constexpr KeyName kUp = KeyName::kUp;
constexpr KeyName kDown = KeyName::kDown;
constexpr KeyName kHome = KeyName::kHome;
constexpr KeyName kEnd = KeyName::kEnd;

struct MoveCase {
  int history_rows;
  std::vector<KeyName> keys;
  int top;          // after the keys
  bool last_moved;  // what the last key's move returned
};

TEST(ScrollBack, MovesByPagesOfTwentyThreeAndLinesOfOneWithinTheReport) {
  const MoveCase cases[] = {
      {107, {kHome}, 0, true},          // the first 24 lines
      {107, {kPgUp}, 84, true},         // a page up from the end
      {107, {kUp}, 106, true},          // one line up
      {107, {kDown}, 107, false},       // already at the end
      {107, {kEnd}, 107, false},        // likewise
      {107, {kHome, kPgUp}, 0, false},  // Page Up at the top
      {107, {kHome, kUp}, 0, false},    // Up at the top
      {107, {kHome, kPgDn}, 23, true},  // one row of the first page stays in view
      {107, {kHome, kPgDn, kPgDn, kDown}, 47, true},
      {107, {kHome, kPgDn, kPgDn, kPgDn, kPgDn, kPgDn}, 107, true},  // stops at the end
      {107, {kHome, kEnd}, 107, true},           // End after Home: the last screen
      {107, {kHome, KeyName::kLeft}, 0, false},  // not a scroll key
      {107, {kHome, KeyName::kCtrlEnd}, 0, false},
      {10, {kPgUp}, 0, true},  // less than a page above the screen
      {10, {kPgUp, kPgDn}, 10, true},
      {1, {kUp}, 0, true},
      {0, {kHome}, 0, false},  // a report shorter than the screen: nothing to scroll
      {0, {kPgUp}, 0, false},
      {0, {kUp}, 0, false},
  };
  for (const auto& c : cases) {
    Screen screen(80);
    const HistoryMark mark(screen);
    write_report_like(screen, c.history_rows);
    ScrollBack view(screen);
    EXPECT_EQ(view.line_count(), c.history_rows + Screen::kTextRows);
    EXPECT_EQ(view.top(), c.history_rows);  // it starts at the end
    bool moved = false;
    for (const KeyName key : c.keys) moved = view.move(key);
    EXPECT_EQ(view.top(), c.top) << c.history_rows << " rows, " << c.keys.size() << " keys";
    EXPECT_EQ(moved, c.last_moved) << c.history_rows << " rows, " << c.keys.size() << " keys";
    EXPECT_EQ(view.at_end(), c.top == c.history_rows);
  }
}

TEST(ScrollBack, TheHelpLineSaysWhereTheViewIsAndFitsTheWidth) {
  Screen wide(80);
  const HistoryMark wide_mark(wide);
  write_report_like(wide, 107);
  ScrollBack wide_view(wide);
  wide_view.move(kHome);
  EXPECT_EQ(wide_view.help_line(),
            "Lines 1-24 of 131   PgUp PgDn Home End: scroll   Space: continue");
  wide_view.move(kPgDn);
  EXPECT_EQ(wide_view.help_line().substr(0, 19), "Lines 24-47 of 131 ");

  Screen narrow(40);
  const HistoryMark narrow_mark(narrow);
  write_report_like(narrow, 476);
  ScrollBack narrow_view(narrow);
  narrow_view.move(kUp);
  EXPECT_EQ(narrow_view.help_line(), "Lines 476-499 of 500   Space: continue");
}

TEST(ScrollBack, ShowsItsWindowAndAtTheEndGivesBackTheScreenCellForCell) {
  Screen screen(80);
  const HistoryMark mark(screen);
  write_report_like(screen, 40);
  screen.move_cursor(23, 5);  // wherever the cursor stood, it stays
  const auto taken = all_rows(screen);
  {
    ScrollBack view(screen);
    view.move(kHome);
    view.show();
    for (int row = 0; row < Screen::kTextRows; ++row) {
      EXPECT_EQ(screen.trimmed_row(row), "line " + std::to_string(row + 1));
    }
    EXPECT_EQ(screen.trimmed_row(24), view.help_line());
    EXPECT_TRUE(screen.last_row_reversed());

    view.move(kPgDn);
    view.show();
    EXPECT_EQ(screen.trimmed_row(0), "line 24");
    EXPECT_EQ(screen.trimmed_row(23), "line 47");

    view.move(kEnd);
    view.show();
    EXPECT_EQ(all_rows(screen), taken);  // row 25 blank again
    EXPECT_FALSE(screen.last_row_reversed());
    view.move(kUp);
    view.show();
  }
  // Left away from the end (the run ended in the pause), it puts the screen back all the same.
  EXPECT_EQ(all_rows(screen), taken);
  EXPECT_FALSE(screen.last_row_reversed());
  EXPECT_EQ(screen.cursor_row(), 23);
  EXPECT_EQ(screen.cursor_col(), 5);
}

// One key per wait; before each wait the screen is noted as the front end would show it.
class SteppedKeys final : public KeyPort {
 public:
  SteppedKeys(const Screen& screen, std::vector<Key> keys) : screen_(screen), keys_(keys) {}
  bool collect(KeyQueue& queue, bool wait) override {
    if (!wait) return true;
    shown.push_back(all_rows(screen_));
    reversed.push_back(screen_.last_row_reversed());
    if (next_ == keys_.size()) return false;
    queue.push(keys_[next_++]);
    return true;
  }
  std::vector<std::vector<std::string>> shown;
  std::vector<bool> reversed;

 private:
  const Screen& screen_;
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

class PauseDisplay final : public Display {
 public:
  explicit PauseDisplay(bool scrolls) : scrolls_(scrolls) {}
  void bell() override {}
  void show_cursor(CursorShape) override {}
  bool echoes_line_input() const override { return scrolls_; }
  bool scrolls_back() const override { return scrolls_; }

 private:
  bool scrolls_;
};

struct PauseRun {
  std::vector<std::vector<std::string>> shown;  // at each wait
  std::vector<bool> reversed;
  std::vector<std::string> final_rows;
  std::vector<std::string> taken;  // the end screen as the report left it
  std::string stream;              // what a stream would have been sent during the pause
  bool ended = false;              // input ended in the pause
};

PauseRun run_pause(bool scrolls, std::vector<Key> keys) {
  Screen screen(80);
  ScreenText stream;
  screen.add_listener(&stream);
  SteppedKeys key_port(screen, std::move(keys));
  PauseDisplay display(scrolls);
  CapturePrinter printer;
  Console console(screen, key_port, display, printer);
  PauseRun run;
  const HistoryMark mark(screen);
  write_report_like(screen, 60);
  run.taken = all_rows(screen);
  stream.text.clear();
  try {
    wait_for_space_scrolling_back(console);
  } catch (const EndOfRun&) {
    run.ended = true;
  }
  run.shown = key_port.shown;
  run.reversed = key_port.reversed;
  run.final_rows = all_rows(screen);
  run.stream = stream.text;
  return run;
}

TEST(EndPause, ScrollKeysMoveTheViewOtherKeysAreIgnoredAndSpaceContinues) {
  const auto run =
      run_pause(true, {Key::named(kHome), Key::character('x'), Key::character(kBreakCode),
                       Key::named(kPgDn), Key::named(kEnd), Key::named(kUp), Key::character(' ')});
  ASSERT_EQ(run.shown.size(), 7u);
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.shown[0], run.taken);
  EXPECT_FALSE(run.reversed[0]);
  for (const int wait : {1, 2, 3}) {  // after Home, and the keys that are ignored
    EXPECT_EQ(run.shown[wait][0].substr(0, 7), "line 1 ") << wait;
    EXPECT_EQ(run.shown[wait][24].substr(0, 18), "Lines 1-24 of 84  ") << wait;
    EXPECT_TRUE(run.reversed[wait]) << wait;
  }
  EXPECT_EQ(run.shown[4][0].substr(0, 7), "line 24");
  EXPECT_EQ(run.shown[5], run.taken);
  EXPECT_FALSE(run.reversed[5]);
  EXPECT_EQ(run.shown[6][0].substr(0, 7), "line 60");
  EXPECT_EQ(run.final_rows, run.taken);  // space away from the end leaves the report's screen
  EXPECT_TRUE(run.stream.empty());
}

TEST(EndPause, WithoutScrollBackEveryKeyButSpaceIsIgnoredAndNothingIsShown) {
  const auto run = run_pause(false, {Key::named(kHome), Key::named(kPgUp), Key::character(' ')});
  ASSERT_EQ(run.shown.size(), 3u);
  for (const auto& shown : run.shown) EXPECT_EQ(shown, run.taken);
  EXPECT_EQ(run.final_rows, run.taken);
  EXPECT_TRUE(run.stream.empty());
  EXPECT_FALSE(run.ended);
}

TEST(EndPause, TheEndOfInputEndsTheRunWithTheReportsScreenBack) {
  const auto run = run_pause(true, {Key::named(kHome)});
  EXPECT_TRUE(run.ended);
  // end_program's line end scrolled the window, then the view put the report's screen back.
  EXPECT_EQ(run.final_rows, run.taken);
}

}  // namespace
}  // namespace lendscan
