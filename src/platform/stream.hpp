#pragma once
// Stream mode: the bytes of an input descriptor are the keys; the screen's characters, in the
// order they are written, go to an output descriptor. A line end is "\n", a cleared screen
// "\f"; the line editor shows a line once, when it is finished.

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "platform/stream_decoder.hpp"

namespace lendscan {

class StreamFrontEnd final : public KeyPort, public Display, public ScreenListener {
 public:
  StreamFrontEnd(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {}
  ~StreamFrontEnd() override { flush(); }
  StreamFrontEnd(const StreamFrontEnd&) = delete;
  StreamFrontEnd& operator=(const StreamFrontEnd&) = delete;

  // KeyPort
  bool collect(KeyQueue& queue, bool wait) override;
  // Display: the refusal signal and the cursor are silent in a stream.
  void bell() override {}
  void show_cursor(CursorShape) override {}
  bool echoes_line_input() const override { return false; }
  void present() override { flush(); }
  // ScreenListener
  void on_write(std::string_view run) override {
    out_.append(run);
    if (out_.size() >= kFlushAt) flush();
  }
  void on_newline() override { put('\n'); }
  void on_clear() override { put('\f'); }

  // Sends what is buffered to the output.
  void flush();

 private:
  void put(char c) {
    out_.push_back(c);
    if (out_.size() >= kFlushAt) flush();
  }

  static constexpr std::size_t kFlushAt = 1 << 16;
  int in_fd_;
  int out_fd_;
  bool out_broken_ = false;
  bool in_ended_ = false;
  std::string out_;
  StreamDecoder decoder_;
};

}  // namespace lendscan
