#pragma once
// A console in memory for tests: a screen, scripted keys, a capture printer, what the display
// was asked to do, and the output as the stream front end would write it.

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/output_target.hpp"
#include "console/screen_text.hpp"
#include "support/capture_printer.hpp"
#include "support/displays.hpp"
#include "support/scripted_keys.hpp"

namespace lendscan::testing {

// A console with a terminal-like display (the editor echoes) or a stream-like one.
struct TestConsole {
  explicit TestConsole(bool echoes = true, int width = 80)
      : screen(width), display(echoes), console(screen, keys, display, printer) {
    screen.add_listener(&stream);
  }
  // Runs `body`; returns normally also when it ends the run. True when the run ended.
  template <typename Body>
  bool run(Body&& body) {
    try {
      body();
    } catch (const EndOfRun&) {
      return true;
    }
    return false;
  }
  // The screen's rows 1 to 25, trailing blanks trimmed.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < Screen::kRows; ++r) out.push_back(screen.trimmed_row(r));
    return out;
  }

  Screen screen;
  ScriptedKeys keys;
  RecordingDisplay display;
  CapturePrinter printer;
  PrinterTarget printer_target{printer};  // a printer run's target over the capture printer
  ScreenText stream;
  Console console;
};

}  // namespace lendscan::testing
