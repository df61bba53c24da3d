// The terminal's keys as the program's keys: typed characters and ncurses' key codes.
#include "platform/terminal_keys.hpp"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

namespace lendscan {
namespace {

TEST(TerminalKeys, TypedCharacters) {
  struct Case {
    char32_t typed;
    Key key;
  };
  const Case cases[] = {
      {U'a', Key::character('a')},
      {U'~', Key::character('~')},
      {10, Key::character(10)},  // Ctrl-J, the PC's Ctrl-Enter: the editor refuses it
      {13, Key::enter()},
      {8, Key::backspace()},
      {127, Key::backspace()},
      {27, Key::escape()},
      {9, Key::character(9)},
      {5, Key::character(5)},    // Ctrl-E: the editor's Ctrl-End
      {18, Key::character(18)},  // Ctrl-R: the editor's Insert
      {U'é', Key::character(130)},
      {U'Ç', Key::character(128)},
      {U'░', Key::character(176)},
      {U'\u00A0', Key::character(255)},
      // Without a byte of their own, or only as the glyph of a control code: refused.
      {U'€', Key::named(KeyName::kOther)},
      {U'←', Key::named(KeyName::kOther)},
      {U'♪', Key::named(KeyName::kOther)},
      {U'⌂', Key::named(KeyName::kOther)},
      {0x85, Key::named(KeyName::kOther)},
      {0, Key::named(KeyName::kOther)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(key_from_character(c.typed), c.key) << static_cast<unsigned>(c.typed);
  }
}

TEST(TerminalKeys, KeyCodes) {
  const ModifiedKeyCodes modified{600, 601, 602, 603};
  struct Case {
    int code;
    Key key;
  };
  const Case cases[] = {
      {KEY_BACKSPACE, Key::backspace()},
      {KEY_DC, Key::del()},
      {KEY_IC, Key::insert()},
      {KEY_ENTER, Key::enter()},
      {KEY_LEFT, Key::left()},
      {KEY_RIGHT, Key::right()},
      {KEY_UP, Key::named(KeyName::kUp)},
      {KEY_DOWN, Key::named(KeyName::kDown)},
      {KEY_HOME, Key::named(KeyName::kHome)},
      {KEY_FIND, Key::named(KeyName::kHome)},
      {KEY_END, Key::end()},
      {KEY_SELECT, Key::end()},
      {KEY_PPAGE, Key::named(KeyName::kPageUp)},
      {KEY_NPAGE, Key::named(KeyName::kPageDown)},
      {KEY_F(1), Key::named(KeyName::kFunction)},
      {KEY_F(12), Key::named(KeyName::kFunction)},
      {600, Key::named(KeyName::kCtrlHome)},
      {601, Key::named(KeyName::kCtrlEnd)},
      {602, Key::named(KeyName::kCtrlLeft)},
      {603, Key::named(KeyName::kCtrlRight)},
      {604, Key::named(KeyName::kOther)},
      {KEY_BTAB, Key::named(KeyName::kOther)},
      {KEY_SLEFT, Key::named(KeyName::kOther)},
  };
  for (const auto& c : cases) EXPECT_EQ(key_from_code(c.code, modified), c.key) << c.code;
  EXPECT_FALSE(key_from_code(KEY_RESIZE, modified).has_value());
  // Without Ctrl keys in the terminal's description, no code is taken for one.
  EXPECT_EQ(key_from_code(600, ModifiedKeyCodes{}), Key::named(KeyName::kOther));
}

}  // namespace
}  // namespace lendscan
