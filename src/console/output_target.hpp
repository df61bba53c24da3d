#pragma once
// The places output goes to: the screen and the printer, each with its own line state, and a
// string; and the text items written to them.

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/printer_port.hpp"
#include "console/screen.hpp"

namespace lendscan {

inline constexpr int kLineWidth = 80;

class OutputTarget {
 public:
  virtual ~OutputTarget() = default;
  virtual int width() const = 0;
  // Printable characters on the current line.
  virtual int column() const = 0;
  // One character by the target's own rules (wrapping after the last column included).
  virtual void write_char(unsigned char c) = 0;
  // The characters of `text`, each as write_char writes it.
  virtual void write_chars(std::string_view text) {
    for (const char c : text) write_char(static_cast<unsigned char>(c));
  }
  // Starts a new line, also when the current one is empty.
  virtual void end_line() = 0;
};

class ScreenTarget final : public OutputTarget {
 public:
  explicit ScreenTarget(Screen& screen) : screen_(screen) {}
  int width() const override { return screen_.width(); }
  int column() const override { return screen_.cursor_col(); }
  void write_char(unsigned char c) override { screen_.write_char(c); }
  void write_chars(std::string_view text) override { screen_.write_text(text); }
  void end_line() override { screen_.line_end(); }

 private:
  Screen& screen_;
};

// A line end is CR LF; the 80th printable character is followed at once by one; control
// characters other than CR go out unchanged and leave the column as it is.
class PrinterTarget final : public OutputTarget {
 public:
  explicit PrinterTarget(PrinterPort& port) : port_(port) {}
  int width() const override { return kLineWidth; }
  int column() const override { return column_; }
  void write_char(unsigned char c) override;
  void end_line() override;

  // The printer run is over; its bytes go out as one job.
  void finish_job() { port_.finish_job(); }
  // The printer run failed: its unfinished job is thrown away and the next starts on a new line.
  void cancel_job() noexcept {
    port_.cancel_job();
    column_ = 0;
  }

 private:
  PrinterPort& port_;
  int column_ = 0;
};

// Characters into a string as they are, with no width and no line rules: text read back whole,
// or kept to be written to another target later.
class StringTarget final : public OutputTarget {
 public:
  int width() const override { return 1 << 30; }
  int column() const override { return static_cast<int>(text.size()); }
  void write_char(unsigned char c) override { text.push_back(static_cast<char>(c)); }
  void write_chars(std::string_view chars) override { text.append(chars); }
  void end_line() override { text.push_back('\n'); }

  std::string text;
};

// A text item: moved to a new line first when it does not fit on the rest of this one (and the
// line is not empty); then its characters; then a line end when `ends_line`.
void write_text(OutputTarget& target, std::string_view text, bool ends_line);

// An empty line.
inline void write_line(OutputTarget& target, std::string_view text = {}) {
  write_text(target, text, true);
}

// Whole lines, one after the other.
inline void write_lines(OutputTarget& target, std::initializer_list<std::string_view> lines) {
  for (const auto line : lines) write_line(target, line);
}

}  // namespace lendscan
