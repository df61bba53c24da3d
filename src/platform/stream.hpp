#pragma once
// Stream mode: the bytes of an input descriptor are the keys; the screen's characters, in the
// order they are written, go to an output descriptor. A line end is "\n", a cleared screen
// "\f"; the line editor shows a line once, when it is finished, unless the input is a terminal
// whose own echo has shown it. On a terminal the characters go out as their glyphs.

#include <array>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "platform/output_writer.hpp"
#include "platform/stream_decoder.hpp"

namespace lendscan {

class StreamFrontEnd final : public KeyPort, public Display, public ScreenListener {
 public:
  // A descriptor of -1 is one that was closed: its first use fails. When `out_fd` is a
  // terminal, LC_CTYPE is set from the environment for its glyphs.
  StreamFrontEnd(int in_fd, int out_fd);
  ~StreamFrontEnd() override;
  StreamFrontEnd(const StreamFrontEnd&) = delete;
  StreamFrontEnd& operator=(const StreamFrontEnd&) = delete;

  // KeyPort
  bool collect(KeyQueue& queue, bool wait) override;
  bool sends_lines() const override { return input_by_line_; }
  // Display: the refusal signal and the cursor are silent in a stream.
  void bell() override {}
  void show_cursor(CursorShape) override {}
  bool echoes_line_input() const override { return false; }
  void present() override { flush(); }
  bool line_shown_by_terminal() override;
  // ScreenListener
  void on_write(std::string_view run) override;
  void on_newline() override;
  void on_clear() override;

  // Sends what is buffered to the output.
  void flush();

  // The run is over with `status`: what is buffered goes out; a failure to write the output or
  // to read the input is told on standard error, and the status is then 1.
  int finish(int status);

 private:
  void put(char c) {
    buffer_.push_back(c);
    if (buffer_.size() >= kFlushAt) flush();
  }
  // Waits until the input has bytes or Ctrl-C has come; the break goes to `queue`.
  void wait_for_input_or_break(KeyQueue& queue);
  // Reads what the input has; false at its end or on a failure.
  bool read_input(KeyQueue& queue);

  static constexpr std::size_t kFlushAt = 1 << 16;
  int in_fd_;
  int in_error_ = 0;  // the errno of a failed read
  // The input is a terminal that echoes what is typed: it has shown each line and its Enter.
  bool input_echoes_ = false;
  // The input is a terminal in its own line-editing mode: the keys come a line at a time.
  bool input_by_line_ = false;
  bool skip_newline_ = false;  // the next line end is one the terminal's echo has shown
  // The input is a terminal whose Ctrl-C is a signal: the break, as in full-screen mode.
  bool breaks_ = false;
  // The output is a terminal: a cell's byte goes out as its glyph, so that no byte typed into
  // an answer reaches it as a control code.
  bool glyph_output_ = false;
  std::array<std::string, 256> glyph_text_;
  bool in_ended_ = false;
  OutputWriter out_;
  std::string buffer_;
  StreamDecoder decoder_;
};

}  // namespace lendscan
