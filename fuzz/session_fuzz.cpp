// Whole sessions of arbitrary keys: the bytes are stream mode's standard input, the program runs
// in process with a printer that keeps its jobs. Properties: the run ends when the input ends,
// with status 0; no output row is longer than 80 characters; every print job ends with a form
// feed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "flow/program.hpp"
#include "platform/stream_decoder.hpp"
#include "support/capture_printer.hpp"
#include "support/displays.hpp"

namespace {

using namespace lendscan;

// All the input at once, decoded as the stream front end decodes it.
class BytesKeys final : public KeyPort {
 public:
  BytesKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool collect(KeyQueue& queue, bool wait) override {
    if (!wait) return true;
    while (queue.empty() && next_ < size_) decoder_.feed(data_[next_++], queue);
    if (queue.empty()) decoder_.finish(queue);
    return !queue.empty();
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
  StreamDecoder decoder_;
};

// Checks the length of every output row as the characters arrive.
class RowCheck final : public ScreenListener {
 public:
  void on_write(std::string_view run) override {
    row_length_ += run.size();
    if (row_length_ > 80) std::abort();
  }
  void on_newline() override { row_length_ = 0; }
  void on_clear() override { row_length_ = 0; }

 private:
  std::size_t row_length_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long sessions say no more than short ones and slow the search down.
  if (size > 4096) return 0;
  BytesKeys keys(data, size);
  testing::SilentDisplay display;
  testing::CapturePrinter printer;
  Screen screen(80);
  RowCheck rows;
  screen.add_listener(&rows);
  Console console(screen, keys, display, printer);
  if (run_program(console) != 0) std::abort();
  for (const std::string& job : printer.jobs()) {
    if (job.empty() || job.back() != '\f') std::abort();
  }
  return 0;
}
