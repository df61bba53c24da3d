// Picture formatting of a whole 60-year report's values (about 1,300), each through its template
// into a buffer (the template scanned once beforehand, as the report's are, or scanned for its
// statement), against the C library's "%.2f" of the same values with the thousands separators
// and the field padding added by hand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/number_format.hpp"
#include "console/picture.hpp"
#include "support/string_target.hpp"

namespace {

using lendscan::PictureField;
using lendscan::Single;

// Formats one fixed list of report values in several ways, so that their times can be compared.
// The list is built once and shared, and each benchmark walks it in the same order. An item
// carries its template as text and also the same template already taken apart into blanks and
// field, which lets the C library variant pad and punctuate without scanning. The template
// benchmarks use only the text and the value.
struct Item {
  std::string_view picture;
  int lead;
  int trail;
  PictureField field;
  Single value;
};

Single single(double x) {
  return Single::from_double(x);
}

// The rows of a 60-year loan of $150,000 at 9.5 %, with points, costs, tax and inflation, in the
// templates the report uses for each column.
std::vector<Item> report_values() {
  // The members are integer positions, point, decimals, dollar and comma. Integer positions count
  // every character before the point, "$" and commas included: "$$###,###.##" has 9.
  const PictureField year{3, false, 0, false, false};
  const PictureField tax{2, false, 0, false, false};
  const PictureField pct2{2, true, 2, false, false};
  const PictureField pct3{2, true, 3, false, false};
  const PictureField points{1, true, 2, false, false};
  const PictureField money9{9, true, 2, true, true};
  const PictureField money7{7, true, 2, true, true};
  const PictureField money13{13, true, 2, true, true};
  const PictureField money12{12, true, 2, true, true};
  const PictureField money11{11, true, 2, true, true};
  const PictureField whole12{12, false, 0, true, true};
  const PictureField year2{2, false, 0, false, false};
  std::vector<Item> items;
  double left = 150000;
  const double rate = 9.5;
  // Level payment over 720 months: 1187.50 of interest in the first month, divided by one minus
  // the discount factor, gives about 1,191.6.
  const double payment = left * rate / 1200 / (1 - std::pow(1 + rate / 1200, -720));
  double cumulative = 0;
  double deflator = 1;
  for (int y = 1; y <= 60; ++y) {
    // A yearly figure rather than twelve monthly steps: 150000 * 9.5 / 100 * 0.98 = 13,965 in year
    // 1. The rest of the year's payments counts as principal.
    const double interest = left * rate / 100 * 0.98;
    const double principal = payment * 12 - interest;
    const double points_cost = y == 1 ? 3000 : 0;
    // In year 1, (13,965 + 3,000) * 0.28 = 4,750.20, which is taken off that year's cash.
    const double deduction = (interest + points_cost) * 0.28;
    const double cash = payment * 12 + points_cost - deduction;
    cumulative += cash;
    // Raised before it is used, so year 1 is already divided by 1.04.
    deflator *= 1.04;
    left -= principal;
    items.insert(items.end(),
                 {{"###", 0, 0, year, single(y)},
                  {"      ##", 6, 0, tax, single(28)},
                  {"    ##.##", 4, 0, pct2, single(4)},
                  {"  ##.###", 2, 0, pct3, single(rate)},
                  {"       #.## ", 7, 1, points, single(y == 1 ? 2 : 0)},
                  {" $$###,###.##", 1, 0, money9, single(points_cost)},
                  {"$$#,###.##", 0, 0, money7, single(250 + y)},
                  {"$$###,###,###.##", 0, 0, money13, single(payment)},
                  {"###", 0, 0, year, single(y)},
                  {"$$##,###,###.##", 0, 0, money12, single(interest)},
                  {"$$##,###,###.##", 0, 0, money12, single(interest + points_cost)},
                  {"$$##,###,###.##", 0, 0, money12, single(deduction)},
                  {"$$#,###,###.## ", 0, 1, money11, single(principal)},
                  {"$$###,###,###.##", 0, 0, money13, single(left)},
                  {"##", 0, 0, year2, single(y)},
                  {"$$##,###,###", 0, 0, whole12, single(cumulative - deduction)},
                  {"$$##,###,### ", 0, 1, whole12, single((cumulative - deduction) / deflator)},
                  {"$$##,###,### ", 0, 1, whole12, single(cash)},
                  {"$$##,###,###", 0, 0, whole12, single(cash / deflator)},
                  {"$$##,###,### ", 0, 1, whole12, single(cumulative)},
                  {"$$##,###,###", 0, 0, whole12, single(cumulative / deflator)}});
  }
  // Ten totals, from one to ten times the final cumulative cash, bring the count to 60 * 21 + 10 =
  // 1,270.
  for (int total = 0; total < 10; ++total)
    items.push_back({"$$###,###,###.##", 0, 0, money13, single(cumulative * (1 + total))});
  return items;
}

const std::vector<Item>& values() {
  // Built on the first call and kept until the program ends. The picture views point at string
  // literals, so they stay valid as long.
  static const std::vector<Item> items = report_values();
  return items;
}

// Each template scanned once beforehand, as the report's are.
void BM_PictureTemplates(benchmark::State& state) {
  std::vector<lendscan::Picture> pictures;
  // Keeps the order of values(), because the timed loop pairs pictures[i] with values()[i].
  for (const Item& item : values()) pictures.emplace_back(item.picture);
  lendscan::testing::StringTarget out;
  // One pass writes roughly 14,000 characters, and clear() keeps the capacity, so the buffer need
  // not grow while timed.
  out.text.reserve(64 * 1024);
  for (auto _ : state) {
    out.text.clear();
    for (std::size_t i = 0; i < pictures.size(); ++i)
      lendscan::write_picture(out, pictures[i], {values()[i].value}, false);
    benchmark::DoNotOptimize(out.text.data());
  }
  // Counts values rather than passes, which gives a rate per value that can be compared between
  // the benchmarks.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values().size()));
}
BENCHMARK(BM_PictureTemplates);

// Each template given as its text, scanned for its statement.
void BM_PictureTemplateTexts(benchmark::State& state) {
  lendscan::testing::StringTarget out;
  out.text.reserve(64 * 1024);
  for (auto _ : state) {
    out.text.clear();
    for (const Item& item : values())
      lendscan::write_picture(out, item.picture, {item.value}, false);
    benchmark::DoNotOptimize(out.text.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values().size()));
}
BENCHMARK(BM_PictureTemplateTexts);

// The peer: the field's decimals by the C library, then "-", "$", commas and padding by hand.
void BM_SnprintfWithSeparators(benchmark::State& state) {
  std::string out;
  out.reserve(64 * 1024);
  for (auto _ : state) {
    out.clear();
    for (const Item& item : values()) {
      const PictureField& f = item.field;
      // A value near 2^127 has 39 whole digits, so 64 characters hold it with its decimals, and
      // the 96 of the second buffer leave room for 12 commas, the sign and "$".
      char number[64];
      // The magnitude alone is printed, because the sign has to stand before the "$" added below.
      const int length = std::snprintf(number, sizeof number, "%.*f", f.has_point ? f.decimals : 0,
                                       std::fabs(item.value.to_double()));
      // Index of the point, which is also the number of whole digits: "13965.00" has length 8, and
      // 8 - 1 - 2 = 5. With no decimals asked for, no point is printed and the whole length
      // counts.
      const int point = f.has_point ? length - 1 - f.decimals : length;
      char field[96];
      int n = 0;
      if (item.value.is_negative()) field[n++] = '-';
      if (f.dollar) field[n++] = '$';
      for (int i = 0; i < point; ++i) {
        // A comma goes in where a multiple of three digits remains: in "13965" at i = 2, giving
        // "13,965". The test i > 0 keeps "123" from starting with one.
        if (f.comma && i > 0 && (point - i) % 3 == 0) field[n++] = ',';
        field[n++] = number[i];
      }
      // Starts at the point itself, so the point is copied along with the decimals.
      for (int i = point; i < length; ++i) field[n++] = number[i];
      const int width = f.int_positions + (f.has_point ? 1 + f.decimals : 0);
      out.append(static_cast<std::size_t>(item.lead), ' ');
      // "$13,965.00" takes 10 of the 15 columns of "$$##,###,###.##" and gets 5 blanks. Text wider
      // than the field is written whole; without the test, the negative difference would turn into
      // a huge unsigned count.
      if (n < width) out.append(static_cast<std::size_t>(width - n), ' ');
      out.append(field, static_cast<std::size_t>(n));
      out.append(static_cast<std::size_t>(item.trail), ' ');
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values().size()));
}
BENCHMARK(BM_SnprintfWithSeparators);

void BM_PlainNumbers(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t total = 0;
    // The lengths are summed and the sum is kept, so the compiler cannot drop the formatting as
    // unused.
    for (const Item& item : values()) total += lendscan::format_plain(item.value).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values().size()));
}
BENCHMARK(BM_PlainNumbers);

}  // namespace
