// Whole sessions of arbitrary keys: the bytes are stream mode's standard input, the program runs
// in process with a printer that keeps its jobs, and odd-sized inputs meet a printer that fails
// partway. Properties:
// - whenever the menu follows, the inputs hold what the dialogs can store: a period from 1 to 60
//   with its end one above it, element 0 of each schedule at its reset value, no year of a
//   rate-like schedule unset after a year that is set, no tax bracket between 0 and 1;
// - a dialog changes its own input and no other; the viewer and the report runs change none;
// - row 25 is never written;
// - a failure line appears only inside a report run, after its "Please wait...";
// - the keys give the same output and the same jobs whether they arrive all at once or one byte
//   at each wait.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/screen_text.hpp"
#include "flow/program.hpp"
#include "platform/stream_decoder.hpp"
#include "support/capture_printer.hpp"
#include "support/check.hpp"
#include "support/displays.hpp"

namespace {

using namespace lendscan;
using testing::check;

// Row 25 holds nothing but blanks.
void check_row_25(const Screen& screen) {
  for (int c = 0; c < screen.width(); ++c)
    check(screen.cell(Screen::kRows - 1, c) == ' ', "row 25 is never written");
}

// The input bytes decoded as the stream front end decodes them, `chunk` bytes at each wait (or
// all of them at the first), with the screen looked at every time the program waits.
class BytesKeys final : public KeyPort {
 public:
  BytesKeys(std::span<const std::uint8_t> bytes, std::size_t chunk, const Screen& screen)
      : bytes_(bytes), chunk_(chunk), screen_(screen) {}
  bool collect(KeyQueue& queue, bool wait) override {
    if (!wait) return true;
    check_row_25(screen_);
    while (queue.empty() && next_ < bytes_.size()) {
      for (std::size_t n = 0; n < chunk_ && next_ < bytes_.size(); ++n)
        decoder_.feed(bytes_[next_++], queue);
    }
    if (next_ == bytes_.size()) decoder_.finish(queue);
    return !queue.empty();
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t chunk_;
  const Screen& screen_;
  std::size_t next_ = 0;
  StreamDecoder decoder_;
};

// Input i, in the order of the dialogs A to G, is the same in both.
bool same_input(const LoanInputs& a, const LoanInputs& b, std::size_t i) {
  switch (i) {
    case 0:
      return a.period_years == b.period_years && a.period_end == b.period_end;
    case 1:
      return a.principal == b.principal;
    case 2:
      return a.rate_pct == b.rate_pct;
    case 3:
      return a.tax_pct == b.tax_pct;
    case 4:
      return a.points_pct == b.points_pct;
    case 5:
      return a.direct_cost == b.direct_cost;
    default:
      return a.inflation_pct == b.inflation_pct;
  }
}

constexpr std::size_t kInputs = 7;

bool same_inputs(const LoanInputs& a, const LoanInputs& b) {
  for (std::size_t i = 0; i < kInputs; ++i)
    if (!same_input(a, b, i)) return false;
  return true;
}

// A rate-like schedule after its dialog: every year holds its own entry or the nearest earlier
// one, so a year can be unset only when the year before it is (1000000 typed for year 1).
void check_rate_like(const YearSeries& schedule) {
  check(schedule[0] == kUnsetValue, "element 0 of a rate-like schedule is unset");
  for (std::size_t y = 2; y <= kMaxYears; ++y) {
    check(schedule[y] != kUnsetValue || schedule[y - 1] == kUnsetValue,
          "a rate-like year is unset only after an unset year");
  }
}

// What holds of the inputs whenever the main menu is shown.
void check_inputs(const LoanInputs& in) {
  check(in.period_years >= Single(1) && in.period_years <= Single(kMaxYears) &&
            floor_to_whole(in.period_years) == in.period_years,
        "the period is a whole number from 1 to 60");
  check(in.period_end == in.period_years + Single(1), "the period ends one year after its last");
  check_rate_like(in.rate_pct);
  check_rate_like(in.tax_pct);
  check_rate_like(in.inflation_pct);
  check(in.points_pct[0].is_zero() && in.direct_cost[0].is_zero(),
        "element 0 of an amount schedule is 0");
  for (std::size_t y = 1; y <= kMaxYears; ++y) {
    check(in.tax_pct[y].is_zero() || in.tax_pct[y] >= Single(1),
          "a tax bracket is 0 or at least 1");
  }
}

// What the program's operations of the session in progress leave for the checks. The
// operations are plain functions, so they find it here.
struct Watch {
  const std::string* output = nullptr;
  // Where each report run's output begins and ends; a run the end of input cuts short lasts to
  // the end of the output.
  std::vector<std::pair<std::size_t, std::size_t>> report_runs;
};
Watch* watch = nullptr;

template <std::size_t I>
void dialog(Session& session) {
  const LoanInputs before = session.inputs;
  attached_operations().dialogs[I](session);
  for (std::size_t i = 0; i < kInputs; ++i) {
    if (i != I) check(same_input(before, session.inputs, i), "a dialog changes only its input");
  }
}

void show_settings(Session& session) {
  const LoanInputs before = session.inputs;
  attached_operations().show_settings(session);
  check(same_inputs(before, session.inputs), "the viewer changes no input");
}

void report_run(Session& session, Operation run) {
  const LoanInputs before = session.inputs;
  watch->report_runs.emplace_back(watch->output->size(), std::string::npos);
  run(session);
  watch->report_runs.back().second = watch->output->size();
  check(same_inputs(before, session.inputs), "a report run changes no input");
}

void screen_report(Session& session) {
  report_run(session, attached_operations().run_screen_report);
}

void printer_report(Session& session) {
  report_run(session, attached_operations().run_printer_report);
}

Operations watched_operations() {
  Operations operations = attached_operations();
  operations.dialogs = {dialog<0>, dialog<1>, dialog<2>, dialog<3>,
                        dialog<4>, dialog<5>, dialog<6>};
  operations.show_settings = show_settings;
  operations.run_screen_report = screen_report;
  operations.run_printer_report = printer_report;
  return operations;
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A failure line as the console writes it, at `at`: after an empty line, letters and blanks, then
// " at address XXXX:XXXX" and a line end. No typed answer can take this shape: an answer follows
// its prompt on a line, and a wrapped one leaves no empty line before its rest.
bool is_failure_line(std::string_view out, std::size_t at) {
  static constexpr std::string_view kAddress = " at address ";
  if (at < 2 || out[at - 1] != '\n' || out[at - 2] != '\n') return false;
  const std::size_t end = out.find('\n', at);
  if (end == std::string_view::npos) return false;
  const std::string_view line = out.substr(at, end - at);
  const std::size_t mark = line.find(kAddress);
  if (mark == std::string_view::npos || mark == 0) return false;
  for (std::size_t i = 0; i < mark; ++i) {
    const char c = line[i];
    if (c != ' ' && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) return false;
  }
  const std::string_view address = line.substr(mark + kAddress.size());
  if (address.size() != 9 || address[4] != ':') return false;
  for (std::size_t i = 0; i < address.size(); ++i)
    if (i != 4 && !is_hex_digit(address[i])) return false;
  return true;
}

void check_failure_lines(const std::string& out, const Watch& w) {
  for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', end + 1)) {
    const std::size_t at = end + 1;
    if (!is_failure_line(out, at)) continue;
    bool inside = false;
    for (const auto& [start, end] : w.report_runs) {
      const std::size_t wait = out.find("Please wait...\n", start);
      inside = inside || (wait < at && at < end);
    }
    check(inside, "a failure line appears only in a report run, after its computation began");
  }
}

struct Outcome {
  std::string output;
  std::vector<std::string> jobs;
  int cancelled = 0;
};

Outcome run_session(std::span<const std::uint8_t> bytes, std::size_t chunk) {
  testing::SilentDisplay display;
  testing::CapturePrinter printer;
  // Odd-sized inputs meet a printer that fails with one of its failures somewhere in its jobs;
  // the size picks where and which, so the search reaches both paths of a printer run.
  if (bytes.size() % 2 == 1) {
    static constexpr std::array kPrinterFailures{
        FailureKind::kDeviceUnavailable, FailureKind::kDeviceFault, FailureKind::kOutOfPaper,
        FailureKind::kDeviceTimeout};
    printer.fail_after(bytes.size() * 2654435761u % 8192,
                       kPrinterFailures[bytes.size() / 2 % kPrinterFailures.size()]);
  }
  Screen screen(80);
  ScreenText capture;
  screen.add_listener(&capture);
  BytesKeys keys(bytes, chunk, screen);
  Console console(screen, keys, display, printer);

  Watch w;
  w.output = &capture.text;
  watch = &w;
  ProgramStart start;
  start.on_change = [](const LoanInputs& inputs, std::string_view) { check_inputs(inputs); };
  run_program(console, start, watched_operations());
  watch = nullptr;

  check_row_25(screen);
  check_failure_lines(capture.text, w);
  return {std::move(capture.text), printer.jobs(), printer.cancelled()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long sessions say no more than short ones and slow the search down.
  if (size > 4096) return 0;
  const std::span<const std::uint8_t> bytes(data, size);
  const Outcome typed_ahead = run_session(bytes, size);
  const Outcome one_by_one = run_session(bytes, 1);
  check(typed_ahead.output == one_by_one.output && typed_ahead.jobs == one_by_one.jobs &&
            typed_ahead.cancelled == one_by_one.cancelled,
        "keys typed ahead and keys typed one by one give the same session");
  return 0;
}
