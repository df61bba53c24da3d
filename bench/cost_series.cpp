// The cost model over 60 years with a new rate every year, exact against the same steps done in
// plain float, and a count of heap allocations made inside the computation.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "model/cost_series.hpp"

namespace {

// Times the cost computation on one fixed loan, first through compute_cost_series and then through
// a plain float twin fed with the same inputs. The replaced global operator new bumps this
// counter, and the exact benchmark compares its value before and after the timed loop. The float
// twin fills year-indexed arrays in one forward pass, each year building on the balance, factor
// and running totals of the year before.
std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the program is counted, so the loop below can prove it makes none. Kept out
// of line: inlined beside the benchmarks' registration, the compiler mistakes free() for a
// mismatched release.
[[gnu::noinline]] void* operator new(std::size_t size) {
  // Relaxed order is enough, since only the total matters and no other memory is published through
  // it.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so a zero size asks
  // for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace lendscan {
namespace {

// 60 years, every year's rate differing from the year before, tax, points, costs and inflation.
LoanInputs sixty_year_inputs() {
  LoanInputs in;
  set_period(in, Single(kMaxYears));
  in.principal = Single(250000);
  reset_schedule(in.rate_pct, kUnsetValue);
  reset_schedule(in.tax_pct, kUnsetValue);
  reset_schedule(in.points_pct, Single());
  reset_schedule(in.direct_cost, Single());
  reset_schedule(in.inflation_pct, kUnsetValue);
  for (int y = 1; y <= kMaxYears; ++y) {
    // The rate cycles with y % 8: 6.125 in year 1, 6.875 in year 7, 6 in year 8, 6.125 again in
    // year 9. Neighbours never match, so the payment is worked out anew every year, the costliest
    // path. Steps of 1/8 are exact in binary.
    store_entry(in.rate_pct, Single(y), Single::from_double(6 + 0.125 * (y % 8)));
  }
  store_entry(in.tax_pct, 1_s, 28_s);
  // Points and direct cost start at zero and are not filled forward, so they fall in year 1 alone.
  store_entry(in.points_pct, 1_s, 2_s);
  store_entry(in.direct_cost, 1_s, 1500_s);
  store_entry(in.inflation_pct, 1_s, 4_s);
  fill_forward(in.rate_pct);
  fill_forward(in.tax_pct);
  fill_forward(in.inflation_pct);
  return in;
}

void BM_CostSeriesExact(benchmark::State& state) {
  const LoanInputs inputs = sixty_year_inputs();
  CostSeries series;
  // Read after the inputs are built, so that only allocations from here on count.
  const long before = allocations.load();
  for (auto _ : state) {
    compute_cost_series(inputs, series);
    benchmark::DoNotOptimize(series);
    benchmark::ClobberMemory();
  }
  const long made = allocations.load() - before;
  state.counters["allocations"] = static_cast<double>(made);
  if (made != 0) state.SkipWithError("the computation allocated on the heap");
}
BENCHMARK(BM_CostSeriesExact);

// The same steps in plain float: no range rules, no failure sites.
struct FloatSeries {
  // Index is the year; entry 0 holds the starting balance, factor and totals, so year 1 needs no
  // special case.
  float pay[kMaxYears + 1], left[kMaxYears + 1], paid[kMaxYears + 1], interest[kMaxYears + 1],
      points[kMaxYears + 1], iap[kMaxYears + 1], tax[kMaxYears + 1], cash[kMaxYears + 1],
      cash_deflated[kMaxYears + 1], factor[kMaxYears + 1], cum_net[kMaxYears + 1],
      cum_net_deflated[kMaxYears + 1], cum_cash[kMaxYears + 1], cum_cash_deflated[kMaxYears + 1];
};

struct FloatInputs {
  float years, principal, rate[kMaxYears + 1], tax[kMaxYears + 1], points[kMaxYears + 1],
      direct[kMaxYears + 1], inflation[kMaxYears + 1];
};

// Returns 1 / x^n by repeated squaring. For n = 12 (binary 1100), result takes in x^4, then x^8,
// and 1 / x^12 is returned. Leaving before the next squaring saves a multiplication that nothing
// would use.
float float_inverse_power(float x, unsigned n) {
  float result = 1, square = x;
  for (;;) {
    if (n & 1U) result = square * result;
    n >>= 1U;
    if (n == 0) return 1 / result;
    square = square * square;
  }
}

// Out of line, like the exact computation.
[[gnu::noinline]] void float_cost_series(const FloatInputs& in, FloatSeries& s) {
  const float n = in.years;
  float months = n * 12;
  s.cum_cash[0] = s.cum_cash_deflated[0] = s.cum_net[0] = s.cum_net_deflated[0] = 0;
  s.factor[0] = 1;
  s.left[0] = in.principal;
  bool new_payment = true;
  for (int y = 1;; ++y) {
    const float r = in.rate[y], owed = s.left[y - 1];
    if (new_payment) {
      // Level monthly payment that clears the balance owed over the months left; 1200 turns a
      // yearly percentage into a monthly fraction.
      const float discount = float_inverse_power(r / 1200 + 1, static_cast<unsigned>(months));
      s.pay[y] = (owed * r) / ((1 - discount) * 1200);
    }
    const float x = float_inverse_power(r / 1200 + 1, 12);
    // Balance after twelve payments in closed form, with x = (1 + r/1200)^-12: the payments'
    // present value is taken off the balance, and dividing by x carries the rest to the year's
    // end.
    s.left[y] = ((s.pay[y] * (x * 1200 - 1200)) / r + owed) / x;
    s.paid[y] = owed - s.left[y];
    s.interest[y] = s.pay[y] * 12 - s.paid[y];
    s.points[y] = owed * in.points[y] / 100;
    s.iap[y] = s.points[y] + s.interest[y];
    s.tax[y] = s.iap[y] * in.tax[y] / 100;
    // Net cost leaves out the principal repaid, which the cash figure below includes.
    const float net = s.iap[y] - s.tax[y] + in.direct[y];
    s.cash[y] = s.iap[y] - s.tax[y] + s.paid[y] + in.direct[y];
    s.factor[y] = s.factor[y - 1] * (in.inflation[y] / 100 + 1);
    s.cum_cash[y] = s.cum_cash[y - 1] + s.cash[y];
    s.cash_deflated[y] = s.cash[y] / s.factor[y];
    s.cum_cash_deflated[y] = s.cum_cash_deflated[y - 1] + s.cash_deflated[y];
    s.cum_net[y] = s.cum_net[y - 1] + net;
    s.cum_net_deflated[y] = s.cum_net_deflated[y - 1] + net / s.factor[y];
    // Must come before the look at rate[y + 1], which after year kMaxYears would lie past the
    // array.
    if (y + 1 == static_cast<int>(n) + 1) return;
    new_payment = in.rate[y + 1] != in.rate[y];
    if (new_payment) {
      // Months left from the start of year y + 1: with n = 60 and y = 1, 58 * 12 + 12 = 708, or 59
      // years.
      months = (n - static_cast<float>(y + 1)) * 12 + 12;
    } else {
      s.pay[y + 1] = s.pay[y];
    }
  }
}

void BM_CostSeriesPlainFloat(benchmark::State& state) {
  const LoanInputs exact = sixty_year_inputs();
  FloatInputs in{};
  in.years = static_cast<float>(exact.period_years.to_double());
  in.principal = static_cast<float>(exact.principal.to_double());
  for (int y = 0; y <= kMaxYears; ++y) {
    in.rate[y] = static_cast<float>(exact.rate_pct[y].to_double());
    in.tax[y] = static_cast<float>(exact.tax_pct[y].to_double());
    in.points[y] = static_cast<float>(exact.points_pct[y].to_double());
    in.direct[y] = static_cast<float>(exact.direct_cost[y].to_double());
    in.inflation[y] = static_cast<float>(exact.inflation_pct[y].to_double());
  }
  FloatSeries series{};
  for (auto _ : state) {
    float_cost_series(in, series);
    benchmark::DoNotOptimize(series);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CostSeriesPlainFloat);

}  // namespace
}  // namespace lendscan
