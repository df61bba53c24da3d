// The yardstick for the terminal's bytes: plain ncurses drawing rows of text from the top of a
// cleared screen, the text area rows 1 to 24 scrolling, with a refresh every 23 rows. It waits
// for a key before the rows and after them, so that whoever counts the bytes can tell them apart.
// usage: curses_rows FILE   (one row a line, each at most as wide as the terminal; the last is
// the row the cursor ends on)
#include <curses.h>

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: curses_rows FILE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  initscr();
  cbreak();
  noecho();
  idlok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  wsetscrreg(stdscr, 0, 23);
  refresh();
  getch();
  int row = 0;
  int drawn = 0;
  for (std::string text; std::getline(in, text);) {
    if (row == 24) {
      // As the program's screen does: the area scrolls, the new row is the last one.
      scrollok(stdscr, TRUE);
      wscrl(stdscr, 1);
      scrollok(stdscr, FALSE);
      row = 23;
    }
    mvwaddnstr(stdscr, row, 0, text.c_str(), COLS);
    ++row;
    if (++drawn % 23 == 0) refresh();
  }
  move(row - 1, 0);
  refresh();
  getch();
  endwin();
  return 0;
}
