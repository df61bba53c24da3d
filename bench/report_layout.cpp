// How long the report takes to lay out, without the process around it: a 60-year report onto
// the screen model and onto the printer, and the computation before it.
#include <benchmark/benchmark.h>

#include "console/output_target.hpp"
#include "console/printer_port.hpp"
#include "console/screen.hpp"
#include "model/cost_series.hpp"
#include "report/report_layout.hpp"
#include "report/report_runs.hpp"

namespace {

using namespace lendscan;

LoanInputs sixty_years() {
  LoanInputs in;
  in.period_years = Single(60);
  in.period_end = Single(61);
  in.principal = Single(150000);
  for (std::size_t y = 1; y <= 60; ++y) {
    in.rate_pct[y] = Single(y < 7 ? 9 : 11);
    in.tax_pct[y] = Single(30);
    in.inflation_pct[y] = Single(3);
  }
  in.points_pct[1] = Single(2);
  in.direct_cost[1] = Single(2500);
  return in;
}

// Counts what the stream front end would write, so the characters are not optimised away.
class CountingListener final : public ScreenListener {
 public:
  void on_write(std::string_view run) override {
    for (const char c : run) sum += static_cast<unsigned char>(c);
  }
  void on_newline() override { ++sum; }
  std::size_t sum = 0;
};

// Takes every byte and keeps none, so the jobs do not pile up over the iterations.
class NullPrinter final : public PrinterPort {
 public:
  void send(unsigned char byte) override { sum += byte; }
  void finish_job() override {}
  void cancel_job() noexcept override {}
  std::size_t sum = 0;
};

void BM_ComputeSixtyYears(benchmark::State& state) {
  const LoanInputs in = sixty_years();
  CostSeries cs;
  for (auto _ : state) {
    compute_cost_series(in, cs);
    benchmark::DoNotOptimize(cs);
  }
}
BENCHMARK(BM_ComputeSixtyYears);

void BM_ScreenReportSixtyYears(benchmark::State& state) {
  const LoanInputs in = sixty_years();
  CostSeries cs;
  compute_cost_series(in, cs);
  Screen screen(80);
  CountingListener listener;
  screen.add_listener(&listener);
  ScreenTarget target(screen);
  for (auto _ : state) write_report(target, in, cs, {});
  benchmark::DoNotOptimize(listener.sum);
}
BENCHMARK(BM_ScreenReportSixtyYears);

void BM_PrinterReportSixtyYears(benchmark::State& state) {
  const LoanInputs in = sixty_years();
  CostSeries cs;
  compute_cost_series(in, cs);
  NullPrinter port;
  for (auto _ : state) {
    PrinterPages pages(port);
    write_report(pages.target(), in, cs, "A TITLE", &pages);
    pages.printer().write_char(kFormFeed);
    pages.printer().finish_job();
  }
  benchmark::DoNotOptimize(port.sum);
}
BENCHMARK(BM_PrinterReportSixtyYears);

}  // namespace
