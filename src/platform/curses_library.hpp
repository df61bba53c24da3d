#pragma once
// The part of ncursesw the terminal front end uses, loaded when the program starts on a terminal:
// linked, it would cost every start two shared libraries, scripts in a pipe included, which never
// draw a screen. Only its headers are needed to build.

#include <string>

#define NCURSES_NOMACROS
#include <curses.h>

namespace lendscan {

// Each function of ncursesw the terminal front end calls, by its own name and type.
#define LENDSCAN_CURSES_FUNCTIONS(X) \
  X(beep)                            \
  X(cbreak)                          \
  X(clearok)                         \
  X(curs_set)                        \
  X(def_prog_mode)                   \
  X(define_key)                      \
  X(delscreen)                       \
  X(delwin)                          \
  X(endwin)                          \
  X(idlok)                           \
  X(key_defined)                     \
  X(keybound)                        \
  X(keypad)                          \
  X(mvwadd_wch)                      \
  X(mvwaddstr)                       \
  X(newpad)                          \
  X(newterm)                         \
  X(nodelay)                         \
  X(noecho)                          \
  X(nonl)                            \
  X(resizeterm)                      \
  X(scrollok)                        \
  X(set_escdelay)                    \
  X(setcchar)                        \
  X(tigetstr)                        \
  X(werase)                          \
  X(wgetch)                          \
  X(wmove)                           \
  X(wrefresh)                        \
  X(wscrl)                           \
  X(wsetscrreg)

// ... and each of its variables, by its own name and type.
#define LENDSCAN_CURSES_VARIABLES(X) \
  X(COLS)                            \
  X(LINES)                           \
  X(curscr)                          \
  X(stdscr)

struct CursesLibrary {
#define LENDSCAN_CURSES_POINTER(name) decltype(&::name) name = nullptr;
  LENDSCAN_CURSES_FUNCTIONS(LENDSCAN_CURSES_POINTER)
  LENDSCAN_CURSES_VARIABLES(LENDSCAN_CURSES_POINTER)
#undef LENDSCAN_CURSES_POINTER
};

// ncursesw, loaded on the first call; nullptr when the library or one of its names is missing,
// and then `why` (when given) tells what is missing.
const CursesLibrary* load_curses_library(std::string* why = nullptr);

// The library, for the code that runs once load_curses_library() has found it.
inline const CursesLibrary& curses() {
  return *load_curses_library();
}

}  // namespace lendscan
