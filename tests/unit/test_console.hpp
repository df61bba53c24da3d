#pragma once
// A console in memory for tests: a screen, scripted keys, a capture printer, and what the
// display was asked to do.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.hpp"

namespace lendscan::testing {

class ScriptedKeys final : public KeyPort {
 public:
  void type(Key key) { script_.push_back(key); }
  // Every byte of the text as a key with that character.
  void type(std::string_view text) {
    for (const char c : text) script_.push_back(Key::character(static_cast<std::uint8_t>(c)));
  }
  void press_break() { break_ = true; }
  // All scripted keys are moved to the queue at once: they are type-ahead. When the script is
  // used up, input has ended.
  bool collect(KeyQueue& queue, bool wait) override {
    if (break_) {
      queue.set_break();
      break_ = false;
    }
    if (!wait) return true;
    for (const Key key : script_) queue.push(key);
    const bool any = !script_.empty();
    script_.clear();
    return any;
  }

 private:
  std::vector<Key> script_;
  bool break_ = false;
};

class RecordingDisplay final : public Display {
 public:
  explicit RecordingDisplay(bool echoes) : echoes_(echoes) {}
  void bell() override { ++bells; }
  void show_cursor(CursorShape shape) override { cursor = shape; }
  bool echoes_line_input() const override { return echoes_; }
  void present() override {
    if (on_present) on_present();
  }

  int bells = 0;
  CursorShape cursor = CursorShape::kHidden;
  std::function<void()> on_present;  // what a test looks at when the screen is shown

 private:
  bool echoes_;
};

// Everything the screen's character writer sent, as the stream front end would write it.
class StreamCapture final : public ScreenListener {
 public:
  void on_write(unsigned char c) override { text.push_back(static_cast<char>(c)); }
  void on_newline() override { text.push_back('\n'); }
  void on_clear() override { text.push_back('\f'); }
  std::string text;
};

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
  StreamCapture stream;
  Console console;
};

}  // namespace lendscan::testing
