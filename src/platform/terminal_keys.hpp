#pragma once
// The terminal's keys as the program's keys: what ncurses' get_wch delivers, a character or a
// key code, mapped onto `Key`.

#include <optional>

#include "console/keys.hpp"

namespace lendscan {

// The codes ncurses gives Ctrl-Home, Ctrl-End, Ctrl-Left and Ctrl-Right. They are not fixed:
// ncurses numbers such keys when it reads the terminal's description. -1 where there is none.
struct ModifiedKeyCodes {
  int ctrl_home = -1;
  int ctrl_end = -1;
  int ctrl_left = -1;
  int ctrl_right = -1;
};

// Teaches ncurses, for the current terminal, the sequences that the common terminal families
// (xterm in normal and application mode, vt220, rxvt, the Linux console, screen, tmux) send for
// the arrows, Home, End, Insert, Delete, Page Up, Page Down and the Ctrl keys above, wherever its
// description lacks them: a terminal often sends other sequences than TERM's description says.
// Returns the codes of the Ctrl keys. Call after ncurses has started.
ModifiedKeyCodes learn_key_sequences();

// A typed character. Enter (13) is Enter, 8 and 127 are Backspace, other control codes
// and ASCII stay as they are, and a character of code page 437 above 127 becomes its byte.
// Anything else, glyphs of the control codes included, is a key the line editor refuses.
Key key_from_character(char32_t c) noexcept;

// A key code (KEY_LEFT and the like); nothing for codes that are no key press (KEY_RESIZE).
std::optional<Key> key_from_code(int code, const ModifiedKeyCodes& modified) noexcept;

}  // namespace lendscan
