// Key mapping of the terminal front end.
#include "platform/terminal_keys.hpp"

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/cp437.hpp"

namespace lendscan {

namespace {

// The code ncurses gives the key that the terminal description names `capability`.
int code_of(const char* capability) {
  const char* sequence = tigetstr(capability);
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return -1;
  const int code = key_defined(sequence);
  return code > 0 ? code : -1;
}

}  // namespace

ModifiedKeyCodes find_modified_key_codes() {
  return {code_of("kHOM5"), code_of("kEND5"), code_of("kLFT5"), code_of("kRIT5")};
}

Key key_from_character(char32_t c) noexcept {
  if (c == 13) return Key::enter();
  if (c == 8 || c == 127) return Key::backspace();  // today's Backspace key sends 127
  if (c < 127) return Key::character(static_cast<std::uint8_t>(c));
  // Only the upper half: a typed ← must not act as the Escape key whose glyph it is.
  const auto byte = cp437_byte(c);
  if (byte && *byte >= 128) return Key::character(*byte);
  return Key::named(KeyName::kOther);
}

std::optional<Key> key_from_code(int code, const ModifiedKeyCodes& modified) noexcept {
  switch (code) {
    case KEY_RESIZE:
      return std::nullopt;
    case KEY_ENTER:
      return Key::enter();
    case KEY_BACKSPACE:
      return Key::backspace();
    case KEY_DC:
      return Key::del();
    case KEY_IC:
      return Key::insert();
    case KEY_LEFT:
      return Key::left();
    case KEY_RIGHT:
      return Key::right();
    case KEY_UP:
      return Key::named(KeyName::kUp);
    case KEY_DOWN:
      return Key::named(KeyName::kDown);
    // The keypad's corners, and the editing pad's Find and Select, stand where Home, End,
    // Page Up and Page Down are.
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return Key::named(KeyName::kHome);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return Key::end();
    case KEY_PPAGE:
    case KEY_A3:
      return Key::named(KeyName::kPageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return Key::named(KeyName::kPageDown);
    default:
      break;
  }
  if (code >= KEY_F0 && code <= KEY_F(63)) return Key::named(KeyName::kFunction);
  if (code == modified.ctrl_home) return Key::named(KeyName::kCtrlHome);
  if (code == modified.ctrl_end) return Key::named(KeyName::kCtrlEnd);
  if (code == modified.ctrl_left) return Key::named(KeyName::kCtrlLeft);
  if (code == modified.ctrl_right) return Key::named(KeyName::kCtrlRight);
  return Key::named(KeyName::kOther);
}

}  // namespace lendscan
