// The CSV and JSON exports: every figure reads back as binary32 to the cost model's own value,
// under fixed column names, with the scenario's inputs as its file holds them and the report's
// totals.
#include <gtest/gtest.h>
#include <toml++/toml.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "exports/comparison_table.hpp"
#include "exports/csv_export.hpp"
#include "exports/export_run.hpp"
#include "exports/json_export.hpp"
#include "exports/loan_fixture.hpp"
#include "scenario/scenario.hpp"
#include "support/latin1_titles.hpp"
#include "support/string_target.hpp"

namespace lendscan {
namespace {

using testing::Loan;

// JSON whose numbers are parsed straight to binary32 (strtof), not through double.
using Float32Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                         std::uint64_t, float>;

// Written out here rather than taken from the exporter, so a renamed, moved or dropped column
// fails the test. It has 21 names: the scenario and the 20 figures that expected() knows.
const char* const kHeader =
    "scenario,year,interest_rate,tax_bracket,points,direct_cost,inflation_rate,monthly_payment,"
    "interest_paid,principal_paid,principal_left,points_cost,interest_and_points,tax_deduction,"
    "cash_flow,cash_flow_deflated,inflation_factor,cum_net_cost,cum_net_cost_deflated,"
    "cum_cash_flow,cum_cash_flow_deflated\r\n";

// Rates rise from 4.1% in year 1 to 10% in year 60. Steps of a tenth are mostly not exact in
// binary, which puts the shortest-decimal output to work.
Loan rate_change_every_year() {
  Loan s{.years = 60};
  // Removes the fixture's own rate, which would otherwise stand as a second entry for year 1.
  s.rate.clear();
  for (int y = 1; y <= 60; ++y) s.rate.push_back({y, 4 + 0.1 * y});
  return s;
}

// The scenarios every export test runs: lengths 1, 30 and 60, a rate change every year, skipped
// tax and inflation (the default) against every feature in use.
const std::vector<std::pair<std::string, Loan>>& scenarios() {
  // Tests pick entries by position (0 one year, 1 thirty, 2 sixty, 4 all features), so add new
  // ones at the end. Being static, the list is built once and the returned reference stays valid.
  static const std::vector<std::pair<std::string, Loan>> all = {
      {"one-year.toml", Loan{.years = 1, .principal = 100000, .rate = {{1, 12}}}},
      {"thirty.toml", Loan{}},
      {"sixty.toml", Loan{.years = 60, .rate = {{1, 6.5}, {6, 7}}}},
      {"every-year.toml", rate_change_every_year()},
      {"all-features.toml", Loan{.principal = 250000,
                                 .rate = {{1, 6.5}, {6, 7}},
                                 .tax = {{1, 24}, {10, 32}},
                                 .points = {{1, 1}, {8, 0.5}},
                                 .direct = {{1, 3000}, {2, 125.5}},
                                 .inflation = {{1, 3}, {4, 2.5}}}},
  };
  return all;
}

// The value a column must hold, looked up by its name independently of the exports' own table.
Single expected(const std::string& column, const ScenarioFigures& f, std::size_t y) {
  const LoanInputs& in = f.inputs;
  const CostSeries& s = f.series;
  // The series are indexed by the year itself, so y runs from 1 to f.years() and needs no shift.
  const std::map<std::string, Single> values = {
      {"year", Single(static_cast<int>(y))},
      {"interest_rate", in.rate_pct[y]},
      {"tax_bracket", in.tax_pct[y]},
      {"points", in.points_pct[y]},
      {"direct_cost", in.direct_cost[y]},
      {"inflation_rate", in.inflation_pct[y]},
      {"monthly_payment", s.monthly_payment[y]},
      {"interest_paid", s.interest_paid[y]},
      {"principal_paid", s.principal_paid[y]},
      {"principal_left", s.principal_left[y]},
      {"points_cost", s.points_cost[y]},
      {"interest_and_points", s.interest_and_points[y]},
      {"tax_deduction", s.tax_deduction[y]},
      {"cash_flow", s.cash_flow[y]},
      {"cash_flow_deflated", s.cash_flow_deflated[y]},
      {"inflation_factor", s.inflation_factor[y]},
      {"cum_net_cost", s.cum_net_cost[y]},
      {"cum_net_cost_deflated", s.cum_net_cost_deflated[y]},
      {"cum_cash_flow", s.cum_cash_flow[y]},
      {"cum_cash_flow_deflated", s.cum_cash_flow_deflated[y]},
  };
  // at() throws for a name not in the map, so an unknown column fails the test instead of being
  // compared with a default value.
  return values.at(column);
}

float as_float(Single value) {
  // A double holds any binary32 value exactly, so the detour loses nothing and callers can compare
  // with ==.
  return static_cast<float>(value.to_double());
}

float read_float(const std::string& text) {
  float value = 0;
  // from_chars rounds once, straight to float, and ignores the locale. The end check demands that
  // the whole field was used, so "6.5x" or an empty field fails.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// Knows nothing of quotes, so it suits only lines whose names hold no separator. An empty field at
// the very end would be dropped, and the caller's check on the field count would show it.
std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
  return fields;
}

ScenarioFigures figures_of(const std::pair<std::string, Loan>& named) {
  ScenarioFigures f = compute_figures(named.first, named.second.inputs());
  // Reports a failed computation under the scenario's name; the figures are returned either way,
  // since a function with a result cannot use ASSERT.
  EXPECT_FALSE(f.failure) << named.first;
  return f;
}

TEST(CsvExport, TheHeaderNamesEveryColumnInItsOrder) {
  EXPECT_EQ(csv_header(), kHeader);
}

TEST(CsvExport, EveryFigureReadsBackToTheCostModelsValue) {
  // Leaves off the closing "\r\n", which would otherwise stick to the last column name and make
  // the lookup in expected() throw.
  const std::vector<std::string> columns =
      split(std::string(kHeader, std::strlen(kHeader) - 2), ',');
  for (const auto& named : scenarios()) {
    const ScenarioFigures f = figures_of(named);
    const std::string rows = csv_rows(f);
    std::size_t year = 0;
    // Steps from one line end to the next. Rows must each close with "\r\n", the last one too: its
    // end puts start at rows.size() and stops the loop.
    for (std::size_t start = 0; start < rows.size(); start = rows.find("\r\n", start) + 2) {
      const std::string line = rows.substr(start, rows.find("\r\n", start) - start);
      const std::vector<std::string> fields = split(line, ',');
      // Counts rows from 1, and the year column is checked against it below, so rows out of order
      // or left out are noticed.
      ++year;
      ASSERT_EQ(fields.size(), columns.size()) << line;
      EXPECT_EQ(fields[0], named.first);
      // Starts at 1 because field 0 is the scenario's name, not a number.
      for (std::size_t c = 1; c < columns.size(); ++c) {
        // Exact equality without a tolerance is the point: the text has to lead back to the same
        // binary32 value.
        EXPECT_EQ(read_float(fields[c]), as_float(expected(columns[c], f, year)))
            << named.first << " year " << year << ' ' << columns[c] << " = " << fields[c];
      }
    }
    // Catches rows missing at the end, and an export with no rows, for which the loop above would
    // check nothing.
    EXPECT_EQ(static_cast<int>(year), f.years()) << named.first;
  }
}

TEST(CsvExport, NumbersAreTheShortestThatReadBackNeverRoundedToCents) {
  const ScenarioFigures f = figures_of(scenarios()[4]);
  const std::string first_row = csv_rows(f).substr(0, csv_rows(f).find("\r\n"));
  // 6.5 and 3000 as typed; the payment with all its digits, not $1,580.17.
  const std::string start = "all-features.toml,1,6.5,24,1,3000,3,1580.1743,";
  // Floats near 1580 lie about 0.00012 apart, so four decimals are enough to tell the payment from
  // its neighbours, while two would read back as another value.
  EXPECT_EQ(first_row.substr(0, start.size()), start);
}

TEST(CsvExport, AFieldIsQuotedOnlyWhenItMustBe) {
  // A comma, a quote, a line feed or a carriage return calls for quotes; a space or a slash does
  // not. A quote inside is doubled, so say "yes" becomes "say ""yes""".
  const struct {
    const char* name;
    const char* field;
  } cases[] = {
      {"house-a.toml", "house-a.toml"}, {"offers/a b.toml", "offers/a b.toml"},
      {"a,b.toml", "\"a,b.toml\""},     {"say \"yes\".toml", "\"say \"\"yes\"\".toml\""},
      {"two\nlines", "\"two\nlines\""}, {"cr\rhere", "\"cr\rhere\""},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.name), c.field) << c.name;
}

TEST(JsonExport, YearsAndTotalsReadBackToTheCostModelsAndTheReportsValues) {
  std::vector<ScenarioFigures> all;
  for (const auto& named : scenarios()) all.push_back(figures_of(named));
  const Float32Json doc = Float32Json::parse(scenarios_json(all));
  // Stops here on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(doc.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const ScenarioFigures& f = all[i];
    const Float32Json& object = doc[i];
    EXPECT_EQ(object.at("scenario"), f.name);
    ASSERT_EQ(static_cast<int>(object.at("years").size()), f.years());
    for (std::size_t y = 1; y <= object.at("years").size(); ++y) {
      const Float32Json& year = object.at("years")[y - 1];
      // The 20 figures without the scenario, which stands once on the object. Keys in an object
      // are unique and expected() throws on unknown ones, so a count of 20 means exactly the names
      // in its map.
      EXPECT_EQ(year.size(), 20u);
      for (const auto& [column, value] : year.items()) {
        EXPECT_EQ(value.get<float>(), as_float(expected(column, f, y)))
            << f.name << " year " << y << ' ' << column;
      }
    }
    // The report's own totals, from the report itself.
    testing::StringTarget report;
    // Called for the totals it returns; the text it writes into the target is not looked at.
    const ReportTotals t = write_report(report, f.inputs, f.series, "");
    const std::map<std::string, Single> totals = {
        {"points_cost", t.total_points_cost},
        {"direct_cost", t.total_direct_cost},
        {"interest_paid", t.total_interest},
        {"interest_and_points", t.total_interest_and_points},
        {"tax_deduction", t.total_tax_deduction},
        {"principal_paid", t.total_principal_paid},
        {"cash_flow", t.total_cost_nominal},
        {"cash_flow_deflated", t.total_cost_deflated},
    };
    // Together with at() for each name below, equal sizes rule out both a missing and an
    // additional total.
    ASSERT_EQ(object.at("totals").size(), totals.size());
    for (const auto& [name, sum] : totals) {
      EXPECT_EQ(object.at("totals").at(name).get<float>(), as_float(sum)) << f.name << ' ' << name;
    }
  }
}

TEST(JsonExport, InputsAreAsTheScenarioFileHoldsThem) {
  const ScenarioFigures f =
      compute_figures("all-features.toml", scenarios()[4].second.inputs(), "Smith \"house\"");
  const Float32Json doc = Float32Json::parse(scenarios_json({f}));
  // dump() sorts the keys, since the objects are std::map, so this does not test the order in the
  // file. It does show number forms: 3000 written as 3000.0 would be parsed as a float and dumped
  // with its ".0".
  EXPECT_EQ(doc[0].at("inputs").dump(),
            R"({"direct":{"1":3000,"2":125.5},"inflation":{"1":3,"4":2.5},"period":30,)"
            R"("points":{"1":1,"8":0.5},"principal":250000,"rate":{"1":6.5,"6":7},)"
            R"("tax":{"1":24,"10":32},"title":"Smith \"house\""})");
  // Skipped tax and inflation, no points and no direct costs: absent, as in the file.
  const Float32Json plain = Float32Json::parse(scenarios_json({figures_of(scenarios()[1])}));
  EXPECT_EQ(plain[0].at("inputs").dump(), R"({"period":30,"principal":200000,"rate":{"1":7}})");
  // The text itself holds the shortest decimals.
  EXPECT_NE(scenarios_json({f}).find(R"("rate": {
        "1": 6.5,
        "6": 7
      })"),
            std::string::npos);
}

// A TOML table as JSON, every number as binary32.
Float32Json as_json(const toml::table& table) {
  // Starting from an object makes an empty table {} rather than null, which would compare unequal.
  Float32Json out = Float32Json::object();
  for (const auto& [key, node] : table) {
    const std::string name(key.str());
    if (const auto* inner = node.as_table()) {
      // Handles the inner tables, such as rate with its years as keys, by the same rules.
      out[name] = as_json(*inner);
    } else if (const auto whole = node.value_exact<std::int64_t>()) {
      // TOML keeps 7 and 7.0 apart as integer and float. Both become float here, and nlohmann
      // compares numbers by value across its kinds, so the two notations count as equal.
      out[name] = static_cast<float>(*whole);
    } else if (const auto number = node.value_exact<double>()) {
      out[name] = static_cast<float>(*number);
    } else {
      // What remains is text, such as the title; a value of some other kind would turn into an
      // empty string.
      out[name] = node.value_or(std::string());
    }
  }
  return out;
}

TEST(JsonExport, InputsHoldWhatTheScenarioFileWrittenForThemHolds) {
  // A copy, so the additions below do not reach the shared list that other tests index.
  auto all = scenarios();
  // This loan fails to compute, but its figures still carry the inputs, which is why the loop does
  // not check for a failure.
  all.push_back({"zero-rate.toml", Loan{.rate = {{1, 0}}}});
  // A zero in year 1 followed by another value must not be taken for a skipped input, and
  // inflation may be negative.
  all.push_back({"tax-later.toml", Loan{.tax = {{1, 0}, {5, 20}}, .inflation = {{1, 0}, {9, -1}}}});
  for (const auto& named : all) {
    const ScenarioFigures f = compute_figures(named.first, named.second.inputs(), "Title");
    const auto file = toml::parse(write_scenario(Scenario{f.inputs, "Title"}, testing::kLatin1));
    // table() may be used only after a successful parse, so the test has to stop here if the text
    // is not valid TOML.
    ASSERT_TRUE(file.succeeded()) << named.first;
    // Compares the whole object, so a key that just one of the two writers emits fails as well.
    EXPECT_EQ(Float32Json::parse(scenarios_json({f}))[0].at("inputs"), as_json(file.table()))
        << named.first;
  }
}

TEST(JsonExport, AFailingScenarioHasItsFailureInPlaceOfItsYears) {
  const ScenarioFigures failing =
      compute_figures("zero-rate.toml", Loan{.rate = {{1, 0}}}.inputs());
  ASSERT_TRUE(failing.failure);
  // The good scenario comes first to show that the failing one keeps its own place in the array
  // and leaves its neighbour's years alone.
  const Float32Json doc = Float32Json::parse(scenarios_json({figures_of(scenarios()[0]), failing}));
  ASSERT_EQ(doc.size(), 2u);
  EXPECT_TRUE(doc[0].contains("years"));
  const Float32Json& object = doc[1];
  EXPECT_EQ(object.at("scenario"), "zero-rate.toml");
  EXPECT_TRUE(object.contains("inputs"));
  EXPECT_FALSE(object.contains("years"));
  EXPECT_FALSE(object.contains("totals"));
  // The failure replaces years and totals, while the inputs stay so that a reader can see what was
  // asked for.
  EXPECT_EQ(object.at("failure").dump(), R"({"address":"0C01:0002","text":"Division by zero"})");
}

TEST(JsonExport, NamesAreEscapedAndBytesThatAreNotUtf8Replaced) {
  ScenarioFigures f = figures_of(scenarios()[0]);
  // Changed after computing, so the name alone differs. The byte 0xFF cannot occur in UTF-8 and
  // comes back as U+FFFD, the three bytes EF BF BD; the tab and the quotes survive unchanged.
  f.name = "tab\there \"quoted\" \xff.toml";
  const nlohmann::json doc = nlohmann::json::parse(scenarios_json({f}));
  EXPECT_EQ(doc[0].at("scenario"), "tab\there \"quoted\" \xEF\xBF\xBD.toml");
}

TEST(JsonExport, TheComparisonCarriesEveryYearAndEveryVerdict) {
  std::vector<ComparedScenario> compared;
  // The thirty-year and the sixty-year loan, so one of them ends halfway through the comparison.
  for (const std::size_t i : {1, 2})
    compared.push_back(compared_scenario(figures_of(scenarios()[i])));
  const Comparison c = compare_scenarios(compared);
  const Float32Json doc = Float32Json::parse(comparison_json(c));
  EXPECT_EQ(doc.at("scenarios").dump(), R"(["thirty.toml","sixty.toml"])");
  ASSERT_EQ(doc.at("years").size(), 60u);
  // Index 44 is year 45, after the thirty-year loan has ended. Its column must then repeat its
  // last cost, hence back() below, while the sixty-year loan still has an entry of its own at 44.
  const Float32Json& year45 = doc.at("years")[44];
  EXPECT_EQ(year45.at("year"), 45);
  EXPECT_EQ(year45.at("cum_net_cost")[0].get<float>(), as_float(c.scenarios[0].nominal.back()));
  EXPECT_EQ(year45.at("cum_net_cost_deflated")[1].get<float>(),
            as_float(c.scenarios[1].start_of_loan[44]));
  ASSERT_EQ(doc.at("least").size(), 2u);
  EXPECT_EQ(doc.at("least")[0].at("sentence"), least_sentence(c, c.least[0]));
  EXPECT_EQ(doc.at("least")[1].at("total").get<float>(), as_float(c.least[1].total));
  // One pair of scenarios gives two entries, nominal and then deflated.
  ASSERT_EQ(doc.at("pairs").size(), 2u);
  const Float32Json& nominal = doc.at("pairs")[0];
  EXPECT_EQ(nominal.at("dollars"), "nominal");
  // The sixty-year loan's lower early rate keeps it below for eight years.
  EXPECT_EQ(nominal.at("standing"), "less_from_year");
  EXPECT_EQ(nominal.at("cheaper"), "thirty.toml");
  // Eight years with the sixty-year loan below, then the thirty-year one from the ninth to the
  // end. The span in over_years is that of the longer loan.
  EXPECT_EQ(nominal.at("from_year"), 9);
  EXPECT_EQ(nominal.at("over_years"), 60);
  EXPECT_EQ(nominal.at("by").get<float>(), as_float(c.pairs[0].by));
  EXPECT_EQ(nominal.at("sentence"), pair_sentence(c, c.pairs[0]));
  EXPECT_EQ(doc.at("pairs")[1].at("dollars"), "deflated");
}

TEST(ExportRun, AFailingScenarioIsLeftOutOrHasItsFailureInTheJson) {
  const ScenarioFigures good = figures_of(scenarios()[0]);
  const ScenarioFigures failing =
      compute_figures("zero-rate.toml", Loan{.rate = {{1, 0}}}.inputs());
  // The failing scenario comes first here, so its rows must vanish without taking the header
  // along.
  EXPECT_EQ(export_scenarios(ExportFormat::kCsv, {failing, good}), csv_header() + csv_rows(good));
  EXPECT_EQ(export_scenarios(ExportFormat::kJson, {good, failing}),
            scenarios_json({good, failing}));
  // A comparison needs two that computed.
  for (const ExportFormat format : {ExportFormat::kComparison, ExportFormat::kComparisonJson}) {
    // Leaving out the failing one leaves a single scenario, and the answer is empty text rather
    // than a table with one column.
    EXPECT_EQ(export_scenarios(format, {good, failing}), "");
  }
  const ScenarioFigures other = figures_of(scenarios()[1]);
  // The failing scenario sits between the two good ones: it is dropped, the others keep their
  // order, and the result equals a comparison made without it.
  EXPECT_EQ(
      export_scenarios(ExportFormat::kComparison, {good, failing, other}),
      comparison_table(compare_scenarios({compared_scenario(good), compared_scenario(other)})));
}

}  // namespace
}  // namespace lendscan
