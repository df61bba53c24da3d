#pragma once
// The console as the program sees it: the two output targets, single keys, the pause, the
// failure report and the end of the run. Everything here runs in memory; the front ends supply
// the ports.

#include <cstdint>
#include <string_view>

#include "console/keys.hpp"
#include "console/output_target.hpp"
#include "console/printer_port.hpp"
#include "console/run_failure.hpp"
#include "console/screen.hpp"

namespace lendscan {

enum class CursorShape { kHidden, kNormal, kInsert };

// What the console asks of the front end beyond the screen model and the keys.
class Display {
 public:
  virtual ~Display() = default;
  // The line editor's refusal signal.
  virtual void bell() = 0;
  virtual void show_cursor(CursorShape shape) = 0;
  // False in stream mode: there the line editor shows nothing while a line is edited and
  // writes the finished line once, at Enter.
  virtual bool echoes_line_input() const = 0;
  // Enter has ended a line on a display that does not echo line input. True where the
  // terminal's own echo has shown the line and its Enter already (a stream whose input is a
  // terminal): the line is not written again, and the display leaves out the line end after it.
  virtual bool line_shown_by_terminal() { return false; }
  // Shows the screen as it stands now. Called before a wait on something other than a key (the
  // printer), which would otherwise keep the latest lines out of view until it ends.
  virtual void present() {}
  // True where the screen report's end pause can show the report's rows again; a stream has
  // written them out already, so it answers no and its keys there stay ignored.
  virtual bool scrolls_back() const { return false; }
};

// Thrown by `end_program`; `run_program` catches it and the run returns its exit status.
struct EndOfRun {
  int status = 0;
};

class Console {
 public:
  Console(Screen& screen, KeyPort& keys, Display& display, PrinterPort& printer);

  Screen& screen() noexcept { return screen_; }
  OutputTarget& screen_target() noexcept { return screen_target_; }
  // The printer, for a run that puts a target over it.
  PrinterPort& printer_port() noexcept { return printer_port_; }
  Display& display() noexcept { return display_; }

  // Blanks the screen; cursor to the top left.
  void clear_screen() { screen_.clear(); }

  // The next key: the pending break first (as code 3), then type-ahead in order. When input
  // has ended, the run ends as `end_program` does.
  Key read_key();
  // The first character of the next key, upper-cased; 0 for a key without a character.
  std::uint8_t wait_key();
  // The first of the next keys whose wait_key character is one of `choices`; every other key is
  // ignored.
  std::uint8_t wait_key_among(std::string_view choices);
  // An empty line, "Hit any key to continue", and any key.
  void pause_for_key();

  // A line end on the screen, then the end of the run with the normal exit status.
  [[noreturn]] void end_program();

  // The failure report on the screen: a line end, the failure line, a line end, one more.
  void report_failure(const RunFailure& failure);
  // The failure report, then the end of the run (without end_program's own line end).
  [[noreturn]] void fatal_error(const RunFailure& failure);

 private:
  Screen& screen_;
  KeyPort& keys_;
  Display& display_;
  PrinterPort& printer_port_;
  ScreenTarget screen_target_;
  KeyQueue queue_;
};

}  // namespace lendscan
