// Keys, the pause, the failure report and the end of the run.
#include "console/console.hpp"

namespace lendscan {

Console::Console(Screen& screen, KeyPort& keys, Display& display, PrinterPort& printer)
    : screen_(screen),
      keys_(keys),
      display_(display),
      printer_port_(printer),
      screen_target_(screen) {}

Key Console::read_key() {
  // A break noted since the last read goes before the keys already typed ahead.
  keys_.collect(queue_, false);
  for (;;) {
    if (auto key = queue_.take()) return *key;
    if (!keys_.collect(queue_, true) && queue_.empty()) end_program();
  }
}

std::uint8_t Console::wait_key() {
  const Key key = read_key();
  // Keys that come a line at a time: a one-key answer is the first key of its line, and the rest
  // of the line, up to its Enter, goes with it. A break has no line after it.
  if (keys_.sends_lines() && key != Key::enter() && key.code() != kBreakCode) {
    while (read_key() != Key::enter()) {
    }
  }
  return upcase_char(key.code());
}

std::uint8_t Console::wait_key_among(std::string_view choices) {
  for (;;) {
    const std::uint8_t key = wait_key();
    if (key != 0 && choices.find(static_cast<char>(key)) != std::string_view::npos) return key;
  }
}

void Console::pause_for_key() {
  write_line(screen_target_);
  write_line(screen_target_, "Hit any key to continue");
  wait_key();
}

void Console::end_program() {
  screen_.line_end();
  throw EndOfRun{0};
}

void Console::report_failure(const RunFailure& failure) {
  screen_.line_end();
  write_line(screen_target_, failure.line());
  screen_.line_end();
}

void Console::fatal_error(const RunFailure& failure) {
  report_failure(failure);
  throw EndOfRun{0};
}

}  // namespace lendscan
