#pragma once
// Displays for the console in memory: one that records what it was asked to do, one that does
// nothing.

#include <functional>

#include "console/console.hpp"

namespace lendscan::testing {

// Counts the bells, keeps the cursor shape, and runs a test's look at each showing of the screen.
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

// A terminal-like display (the editor echoes) or a stream-like one, showing nothing.
class SilentDisplay final : public Display {
 public:
  explicit SilentDisplay(bool echoes = false) : echoes_(echoes) {}
  void bell() override {}
  void show_cursor(CursorShape) override {}
  bool echoes_line_input() const override { return echoes_; }

 private:
  bool echoes_;
};

}  // namespace lendscan::testing
