// The terminal front end on ncursesw: set-up and restore, drawing the screen model, keys and the
// wait for them, resize and suspend.
#include "platform/terminal.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/curses_library.hpp"
#include "platform/locale_glyphs.hpp"
#include "platform/signals.hpp"
#include "platform/terminal_modes.hpp"

namespace lendscan {

namespace {

// A lone Escape answers after this many milliseconds; ncurses would wait a whole second.
constexpr int kEscapeDelayMs = 25;

// ---- low level terminal handling -------------------------------------------------------------

// ncurses' window of the whole terminal, and the terminal's size as ncurses knows it.
WINDOW* main_window() {
  return *curses().stdscr;
}
int columns() {
  return *curses().COLS;
}
int lines() {
  return *curses().LINES;
}

// A terminal capability as bytes to send, without its padding ("$<5>"), which only ncurses'
// own output routine understands.
std::string capability(const char* name) {
  const char* value = curses().tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string bytes;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    bytes.push_back(*p);
  }
  return bytes;
}

// Writes all of `bytes` to `fd`, retrying after signals.
void write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

std::string too_small_notice(int width) {
  return "LENDSCAN needs a window of " + std::to_string(width) + " columns and " +
         std::to_string(Screen::kRows) + " rows: please make this one larger.";
}

// `text` in rows of at most `width` characters, broken between words; a word longer than a row
// is cut.
std::vector<std::string> word_wrap(std::string_view text, int width) {
  const auto room = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> rows;
  std::string row;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    if (!row.empty() && row.size() + 1 + word.size() > room) rows.push_back(std::exchange(row, {}));
    while (word.size() > room) {
      rows.emplace_back(word.substr(0, room));
      word.remove_prefix(room);
    }
    if (word.empty()) continue;
    if (!row.empty()) row += ' ';
    row += word;
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

// A cell shown in reverse video, as `shown_` holds it: its byte with this bit.
constexpr int kReversedCell = 0x100;

WINDOW* key_pad = nullptr;  // keys are read through a pad: reading them never draws

}  // namespace

// ---- start and end ---------------------------------------------------------------------------

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::start() {
  std::string missing;
  if (load_curses_library(&missing) == nullptr) {
    write_all(STDERR_FILENO, "lendscan: the terminal library cannot be loaded (" + missing +
                                 "): the program runs as on a stream\n");
    return nullptr;
  }
  // The character type only: numbers are formatted by the program's own rules, not the locale's.
  std::setlocale(LC_CTYPE, "");
  save_terminal_settings(STDOUT_FILENO);
  install_signal_handlers();
  curses().set_escdelay(kEscapeDelayMs);
  SCREEN* terminal = curses().newterm(nullptr, stdout, stdin);
  // A terminal that cannot put the cursor anywhere (TERM=dumb) cannot show a screen.
  if (terminal != nullptr && capability("cup").empty()) {
    curses().endwin();
    curses().delscreen(terminal);
    terminal = nullptr;
  }
  if (terminal == nullptr) {
    remove_signal_handlers();
    return nullptr;
  }
  std::unique_ptr<TerminalFrontEnd> front_end(new TerminalFrontEnd());
  front_end->set_up();
  return front_end;
}

void TerminalFrontEnd::set_up() {
  in_curses_ = true;
  curses()
      .cbreak();  // keeps ISIG and IXON: Ctrl-C is a signal, Ctrl-S and Ctrl-Q the terminal's pause
  curses().noecho();
  curses().nonl();  // Enter sends 13, Ctrl-J 10: the line editor refuses 10, the PC's Ctrl-Enter
  // Every other key reaches the program; ncurses keeps these settings as its program mode, which
  // it sets again after a suspend and leaves for the shell's at the end.
  pass_control_keys_through(STDOUT_FILENO);
  curses().def_prog_mode();
  curses().curs_set(0);
  shown_cursor_ = 0;
  curses().idlok(main_window(), TRUE);
  curses().scrollok(main_window(), FALSE);
  key_pad = curses().newpad(1, 1);
  curses().keypad(key_pad, TRUE);
  curses().nodelay(key_pad, TRUE);
  modified_keys_ = learn_key_sequences();
  width_ = columns() >= 80 ? 80 : 40;

  LocaleGlyphs glyphs = locale_glyphs();
  glyphs_ = glyphs.wide;
  glyph_text_ = std::move(glyphs.text);

  set_terminal_restore_sequence(capability("sgr0") + capability("cnorm") + capability("rmkx") +
                                capability("rmcup"));
  check_size();
}

TerminalFrontEnd::~TerminalFrontEnd() {
  leave();
}

void TerminalFrontEnd::leave() {
  if (!in_curses_) return;
  in_curses_ = false;
  curses().curs_set(1);
  curses().endwin();
  remove_signal_handlers();
  curses().delwin(key_pad);
  key_pad = nullptr;
}

void TerminalFrontEnd::attach(const Screen& screen) {
  screen_ = &screen;
  shown_.assign(static_cast<std::size_t>(Screen::kRows * width_), ' ');
  check_size();
}

void TerminalFrontEnd::finish() {
  if (!in_curses_) return;
  leave();
  if (screen_ == nullptr) return;
  // Leaving the alternate screen brings back the shell's screen. The last screen of the run is
  // written there, down to the row above the cursor (the fresh row the end of the run left) or
  // to its last row with text, should that be lower; the shell's prompt then takes the
  // cursor's row, as it would have on the screen itself.
  int last = Screen::kRows - 1;
  while (last >= 0 && screen_->trimmed_row(last).empty()) --last;
  last = std::max(last, screen_->cursor_row() - 1);
  std::string text;
  for (int row = 0; row <= last; ++row) {
    for (const char c : screen_->trimmed_row(row)) {
      text += glyph_text_[static_cast<unsigned char>(c)];
    }
    text += '\n';
  }
  write_all(STDOUT_FILENO, text);
}

// ---- screen update ---------------------------------------------------------------------------

void TerminalFrontEnd::check_size() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != lines() || size.ws_col != columns())) {
    curses().resizeterm(size.ws_row, size.ws_col);
  }
  fits_ = lines() >= Screen::kRows && columns() >= width_;
  curses().werase(main_window());
  if (fits_) {
    curses().wsetscrreg(main_window(), 0, Screen::kTextRows - 1);
    std::fill(shown_.begin(), shown_.end(), ' ');  // as werase left them
  } else {
    const auto rows = word_wrap(too_small_notice(width_), columns());
    for (int row = 0; row < lines() && row < static_cast<int>(rows.size()); ++row) {
      curses().mvwaddstr(main_window(), row, 0, rows[static_cast<std::size_t>(row)].c_str());
    }
  }
  curses().clearok(*curses().curscr,
                   TRUE);  // the terminal's own contents are unknown now: repaint all
}

void TerminalFrontEnd::draw() {
  handle_signal_notes();
  if (fits_ && screen_ != nullptr) {
    for (int row = 0; row < Screen::kRows; ++row) {
      // Row 25 in reverse video is a help line.
      const bool reversed = row == Screen::kRows - 1 && screen_->last_row_reversed();
      for (int col = 0; col < width_; ++col) {
        const unsigned char byte = screen_->cell(row, col);
        const int wanted = reversed ? byte | kReversedCell : byte;
        int& shown = shown_[static_cast<std::size_t>(row * width_ + col)];
        if (shown == wanted) continue;
        const wchar_t glyph[2] = {glyphs_[byte], L'\0'};
        cchar_t cell;
        curses().setcchar(&cell, glyph, reversed ? A_REVERSE : A_NORMAL, 0, nullptr);
        // The bottom right cell cannot advance the cursor; the cell is drawn all the same.
        curses().mvwadd_wch(main_window(), row, col, &cell);
        shown = wanted;
      }
    }
    curses().wmove(main_window(), screen_->cursor_row(), screen_->cursor_col());
  }
  curses().wrefresh(main_window());
  apply_cursor();  // after the update, which has put the cursor in its place
  last_frame_ = std::chrono::steady_clock::now();
  scrolls_since_frame_ = 0;
}

void TerminalFrontEnd::output_progress() {
  if (std::chrono::steady_clock::now() - last_frame_ >= kFrameInterval) draw();
}

void TerminalFrontEnd::on_write(std::string_view run) {
  // A long line shows as it grows, with a look at the clock every 64 characters.
  const unsigned before = writes_;
  writes_ += static_cast<unsigned>(run.size());
  if (before / 64 != writes_ / 64) output_progress();
}

void TerminalFrontEnd::on_scroll() {
  if (!fits_) return;
  // The terminal scrolls as the model did, so only the new row is sent, not the whole area.
  curses().scrollok(main_window(), TRUE);
  curses().wscrl(main_window(), 1);
  curses().scrollok(main_window(), FALSE);
  const auto text_end = shown_.begin() + Screen::kTextRows * width_;
  std::move(shown_.begin() + width_, text_end, shown_.begin());
  std::fill(text_end - width_, text_end, ' ');
  // However fast the output, every line it writes reaches the terminal before it scrolls out of
  // the text area: a long report scrolls past as it would have on the screen itself.
  if (++scrolls_since_frame_ >= Screen::kTextRows - 1) draw();
}

// ---- display ---------------------------------------------------------------------------------

void TerminalFrontEnd::bell() {
  curses().beep();
}

void TerminalFrontEnd::show_cursor(CursorShape shape) {
  // Applied at the next frame: the editor hides the cursor after every key and shows it again
  // before the next, which would make it flicker while keys are typed ahead.
  wanted_cursor_ = shape == CursorShape::kHidden ? 0 : shape == CursorShape::kNormal ? 1 : 2;
}

void TerminalFrontEnd::apply_cursor() {
  // No cursor on the notice of a window too small: it would stand for nothing there.
  const int wanted = fits_ ? wanted_cursor_ : 0;
  if (wanted == shown_cursor_) return;
  // Some terminals' "very visible" sequence does not show a hidden cursor: show it first.
  if (wanted == 2 && shown_cursor_ != 1) curses().curs_set(1);
  curses().curs_set(wanted);
  shown_cursor_ = wanted;
}

// ---- signals: resize, suspend, continue -------------------------------------------------------

void TerminalFrontEnd::handle_signal_notes() {
  if (take_signal_note(SignalNote::kSuspend)) suspend();
  if (take_signal_note(SignalNote::kContinue)) {
    // Stopped by someone else: whoever used the terminal meanwhile may have changed its modes.
    // Leaving and entering full-screen mode sets them all again.
    curses().endwin();
    check_size();
    shown_cursor_ = -1;
  }
  if (take_signal_note(SignalNote::kResize)) check_size();
}

void TerminalFrontEnd::suspend() {
  curses().endwin();  // the shell's modes and screen, while we are stopped
  stop_process();
  (void)take_signal_note(SignalNote::kContinue);
  check_size();        // the next draw enters full-screen mode again and repaints the screen
  shown_cursor_ = -1;  // and sets the cursor again, which the shell may have changed
}

// ---- key handling ----------------------------------------------------------------------------

bool TerminalFrontEnd::collect(KeyQueue& queue, bool wait) {
  for (;;) {
    if (take_signal_note(SignalNote::kBreak)) queue.set_break();
    handle_signal_notes();
    read_ready_keys(queue);
    if (input_ended_) typed_.finish(queue);
    if (!queue.empty()) return true;
    if (input_ended_) return false;
    if (!wait) return true;
    draw();
    // A character begun waits a moment for the rest of its bytes, which come in the same
    // write; without them its bytes are refused.
    if (!wait_for_input(typed_.pending() ? kEscapeDelayMs : -1)) typed_.finish(queue);
    // The frame drawn before the wait still shows the screen: the next one is due a frame
    // interval after the key, not at once with the first character the key brings about.
    last_frame_ = std::chrono::steady_clock::now();
  }
}

void TerminalFrontEnd::read_ready_keys(KeyQueue& queue) {
  for (;;) {
    // Bytes, decoded by typed_: ncurses' own decoding would drop the bytes after one it
    // cannot decode.
    const int got = curses().wgetch(key_pad);
    if (got == ERR) return;
    if (got >= KEY_MIN) {
      typed_.finish(queue);  // a key cuts short the character begun before it
      if (const auto key = key_from_code(got, modified_keys_)) queue.push(*key);
    } else {
      typed_.feed(static_cast<unsigned char>(got), queue);
    }
  }
}

bool TerminalFrontEnd::wait_for_input(int timeout_ms) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wakeup_fd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  const int ready = ::poll(fds, count, timeout_ms);
  if (ready == 0) return false;
  if (ready < 0) return true;  // a signal: its note is taken next
  if (count == 2 && fds[1].revents != 0) drain_signal_wakeups();
  // The terminal has gone (a hangup whose signal is ignored): no key will ever come.
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) input_ended_ = true;
  return true;
}

}  // namespace lendscan
