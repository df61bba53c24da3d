// One 60-year scenario: loading its file, computing and writing the screen report, against the
// report alone (computing and writing it from inputs already in memory). Goal: the whole no more
// than 3x the report alone.
#include <benchmark/benchmark.h>

#include <string>

#include "scenario/batch_reports.hpp"
#include "scenario/scenario.hpp"
#include "support/latin1_titles.hpp"

namespace lendscan {
namespace {

using testing::kLatin1;

// 60 years with a new rate every fifth year, tax changes, points, direct costs and inflation.
std::string sixty_year_file() {
  std::string text = "period = 60\nprincipal = 250000\ntitle = \"Sixty years\"\n[rate]\n";
  for (int year = 1; year <= 60; year += 5) {
    text += std::to_string(year) + " = " + std::to_string(6 + year % 7) + ".25\n";
  }
  text += "[tax]\n1 = 28\n15 = 24\n40 = 15\n[points]\n1 = 2\n11 = 1.5\n";
  text += "[direct]\n1 = 3000\n30 = 999.99\n[inflation]\n1 = 3\n20 = 2.5\n45 = -1\n";
  return text;
}

void BM_ReportAlone(benchmark::State& state) {
  const LoanInputs inputs = read_scenario(sixty_year_file(), kLatin1).scenario->inputs;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen_report_text(inputs));
  }
}
BENCHMARK(BM_ReportAlone);

void BM_LoadComputeReport(benchmark::State& state) {
  const std::string file = sixty_year_file();
  for (auto _ : state) {
    const ScenarioRead read = read_scenario(file, kLatin1);
    benchmark::DoNotOptimize(screen_report_text(read.scenario->inputs));
  }
}
BENCHMARK(BM_LoadComputeReport);

void BM_LoadAlone(benchmark::State& state) {
  const std::string file = sixty_year_file();
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_scenario(file, kLatin1));
  }
}
BENCHMARK(BM_LoadAlone);

}  // namespace
}  // namespace lendscan
