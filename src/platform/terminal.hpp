#pragma once
// The terminal front end: the screen model drawn full screen through ncursesw, the terminal's
// keys as the program's keys, the bell, the cursor, resizing, suspension and the signals that
// end a run. Only this front end and its key mapping know ncurses.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "platform/terminal_keys.hpp"
#include "platform/typed_characters.hpp"

namespace lendscan {

class TerminalFrontEnd final : public KeyPort, public Display, public ScreenListener {
 public:
  // Starts full-screen mode on the terminal of standard input and output; nothing when the
  // terminal's description cannot be used (then there is no front end).
  static std::unique_ptr<TerminalFrontEnd> start();
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // 80, or 40 when the terminal had fewer than 80 columns at start.
  int width() const noexcept { return width_; }
  // The screen model to show; it must live until finish().
  void attach(const Screen& screen);
  // A normal end: leaves full-screen mode and writes the last screen's rows to the terminal's
  // normal screen, so that it stays in view above the shell's prompt.
  void finish();

  // KeyPort
  bool collect(KeyQueue& queue, bool wait) override;
  // Display
  void bell() override;
  void show_cursor(CursorShape shape) override;
  bool echoes_line_input() const override { return true; }
  void present() override { draw(); }
  bool scrolls_back() const override { return true; }
  // ScreenListener
  void on_write(std::string_view run) override;
  void on_newline() override { output_progress(); }
  void on_scroll() override;

 private:
  TerminalFrontEnd() = default;
  void set_up();
  void leave();
  // Brings the terminal up to the screen model: the cells that differ and the cursor.
  void draw();
  // During output: draws when the last frame is older than the frame interval.
  void output_progress();
  // Sets the terminal's cursor to the shape last asked for.
  void apply_cursor();
  // Acts on resize, suspend and continue.
  void handle_signal_notes();
  // Reads the terminal's size; full repaint at the next draw.
  void check_size();
  void suspend();
  void read_ready_keys(KeyQueue& queue);
  // Waits for input or a signal; false when `timeout_ms` (-1: none) passed without either.
  bool wait_for_input(int timeout_ms);

  static constexpr auto kFrameInterval = std::chrono::milliseconds(5);

  const Screen* screen_ = nullptr;
  int width_ = 80;
  bool fits_ = false;       // the terminal holds the 25 x width grid
  bool in_curses_ = false;  // between start and leave
  bool input_ended_ = false;
  int wanted_cursor_ = 0;  // curs_set's visibility: 0 hidden, 1 normal, 2 very visible
  int shown_cursor_ = 0;
  unsigned writes_ = 0;
  int scrolls_since_frame_ = 0;
  std::chrono::steady_clock::time_point last_frame_{};
  ModifiedKeyCodes modified_keys_;
  TypedCharacters typed_;
  std::array<wchar_t, 256> glyphs_{};        // what each byte is drawn as in this locale
  std::array<std::string, 256> glyph_text_;  // the same, as the locale's multibyte text
  std::vector<int> shown_;                   // the cells as the curses screen holds them
};

}  // namespace lendscan
