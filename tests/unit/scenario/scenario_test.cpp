// Scenario files: a file gives the inputs that typing its answers gives, every fault of a file is
// reported with its place, and whatever a session can make survives writing and reading back.
#include "scenario/scenario.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/number_syntax.hpp"
#include "inputs/dialogs.hpp"
#include "inputs/input_rules.hpp"
#include "support/latin1_titles.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::kLatin1;

// The inputs of the first pass through the seven dialogs with these keys typed.
LoanInputs typed_first_pass(std::string_view keys) {
  testing::TestConsole t(false);
  t.keys.type(keys);
  LoanInputs inputs;
  const bool ended = t.run([&] {
    for (const auto dialog : {enter_period, enter_principal, enter_rates, enter_tax, enter_points,
                              enter_direct_costs, enter_inflation}) {
      dialog(t.console, inputs);
    }
  });
  EXPECT_FALSE(ended) << "the keys ran out before the last dialog was done";
  return inputs;
}

struct GoodFile {
  const char* what;
  const char* file;
  const char* typed;  // the same answers, typed in the first pass
  const char* title;
};

TEST(ScenarioRead, AFileGivesTheInputsOfTypingItsAnswers) {
  const GoodFile cases[] = {
      {"the example of the manual",
       "# LENDSCAN scenario\n"
       "period = 30            # A: years, a whole number from 1 to 60\n"
       "principal = 250000     # B: dollars\n"
       "title = \"Smith house\"  # the printer run's title (optional)\n"
       "\n[rate]\n1 = 6.5\n6 = 7\n"
       "\n[tax]\n1 = 24\n"
       "\n[points]\n1 = 1\n"
       "\n[direct]\n1 = 3000\n"
       "\n[inflation]\n1 = 3\n",
       "30\r250000\r6.5\r6\r7\rs\r24\rs\r1\r1\rs\r1\r3000\rs\r3\rs\r", "Smith house"},
      {"numbers in the program's syntax, as strings and with its marks",
       "period = \"&H1E\"\nprincipal = \"1.5D5\"\n"
       "[rate]\n1 = \"  6 . 5 \"\n3 = \"7.25%\"\n\"&O12\" = 8\n",
       "&H1E\r1.5D5\r 6 . 5 \r3\r7.25%\r10\r8\rs\rs\rs\rs\rs\r", ""},
      {"entries go in by ascending year, wherever they stand in the file",
       "period = 45\nprincipal = -1000\n"
       "[rate]\n40 = 12\n1 = 9\n5 = 1000000\n"
       "[points]\n45 = 2.5\n3 = 0\n"
       "[inflation]\n2 = 0\n1 = -3\n",
       "45\r-1000\r9\r5\r1000000\r40\r12\rs\rs\r3\r0\r45\r2.5\rs\rs\r-3\r2\r0\rs\r", ""},
      {"a tax bracket of 0 in year 1 and a later one",
       "period = 30.0\nprincipal = 0\n[rate]\n1 = 0\n[tax]\n1 = 0\n5 = 28\n60 = 1\n",
       "30.0\r0\r0\rs\r0\r5\r28\r60\r1\rs\rs\rs\rs\r", ""},
      {"digits just above a point halfway between two values, which a double would round to "
       "the halfway point and then to the even value below",
       "period = 1\nprincipal = 1.00000005960464477539062500001\n[rate]\n1 = 1e-60\n",
       "1\r1.00000005960464477539062500001\r1e-60\rs\rs\rs\rs\rs\r", ""},
      {"a byte-order mark before the text, as some editors write one",
       "\xEF\xBB\xBFprincipal = 250000\nperiod = 30\n[rate]\n1 = 7\n",
       "30\r250000\r7\rs\rs\rs\rs\rs\r", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScenarioRead read = read_scenario(c.file, kLatin1);
    ASSERT_TRUE(read.scenario) << format_error("f.toml", read.errors.at(0));
    EXPECT_TRUE(read.scenario->inputs == typed_first_pass(c.typed));
    EXPECT_EQ(read.scenario->title, c.title);
  }
  // A title beyond ASCII, as an escape or raw, beside raw letters in comments: one byte per
  // character of the title.
  for (const std::string title : {"\"Caf\\u00E9\"", "\"Caf\xC3\xA9\" # M\xC3\xBCller",
                                  "\"\"\"Caf\xC3\xA9\"\"\"", "'Caf\\u00E9'"}) {
    SCOPED_TRACE(title);
    const auto titled =
        read_scenario("# \xC3\xBC\ntitle = " + title + "\n" + std::string(cases[1].file), kLatin1);
    ASSERT_TRUE(titled.scenario) << format_error("f.toml", titled.errors.at(0));
    EXPECT_EQ(titled.scenario->title, title[0] == '\'' ? "Caf\\u00E9" : "Caf\xE9");
  }
  // The halfway case is the one that going through a double gets wrong.
  const auto principal = read_scenario(cases[4].file, kLatin1).scenario->inputs.principal;
  EXPECT_NE(principal, Single::from_double(static_cast<float>(1.00000005960464477539062500001)));
}

struct BadFile {
  std::string file;
  std::vector<std::string> errors;
};

TEST(ScenarioRead, EveryFaultIsReportedWithItsPlaceAndNothingIsLoaded) {
  const std::string minimal = "period = 30\nprincipal = 1\n[rate]\n1 = 5\n";
  const BadFile cases[] = {
      {"period = 61\nprincipal = 1\n[rate]\n1 = 5\n61 = 3\n0 = 3\n\"2.5\" = 3\n2.5 = 3\n",
       {"f.toml:1:10: period 61 is outside 1 to 60", "f.toml:5:1: year 61 is outside 1 to 60",
        "f.toml:6:1: year 0 is outside 1 to 60", "f.toml:7:1: year 2.5 is not a whole number",
        // Unquoted, 2.5 is the key 5 of a table 2.
        "f.toml:8:1: rate must be a number"}},
      {"period = 0\nprincipal = 1\n[rate]\n1 = 5\n", {"f.toml:1:10: period 0 is outside 1 to 60"}},
      // Columns are counted after a byte-order mark.
      {"\xEF\xBB\xBFperiod = 61\nprincipal = 1\n[rate]\n1 = 5\n",
       {"f.toml:1:10: period 61 is outside 1 to 60"}},
      {"rates = 5\n",
       {"f.toml:1:1: unknown key 'rates'", "f.toml: missing period", "f.toml: missing principal",
        "f.toml: missing [rate] with the rate of year 1"}},
      {"period = true\nprincipal = [1]\ntitle = 5\nrate = 6\n[points]\n1 = { a = 1 }\n",
       {"f.toml:1:10: period must be a number", "f.toml:2:13: principal must be a number",
        "f.toml:3:9: title must be a string", "f.toml:4:8: rate must be a table of years",
        "f.toml:6:5: points must be a number"}},
      {"period = 30\nprincipal = \"abc\"\n[rate]\n1 = 1e39\n2 = 0x1F\nx = 3\n3 = nan\n",
       {"f.toml:2:13: principal \"abc\" is not a number", "f.toml:4:5: rate 1e39 is too large",
        "f.toml:5:5: rate 0x1F is not a number", "f.toml:6:1: year x is not a number",
        "f.toml:7:5: rate nan is not a number"}},
      {minimal + "[tax]\n1 = 0.25\n2 = -1\n3 = 0\n",
       {"f.toml:6:5: tax bracket 0.25 must be 0 or at least 1: write 25% as 25",
        "f.toml:7:5: tax bracket -1 must be 0 or at least 1: write 25% as 25"}},
      {"period = 30\nprincipal = 1\n[rate]\n2 = 5\n[inflation]\n3 = 1\n",
       {"f.toml:3:1: [rate] has no year 1", "f.toml:5:1: [inflation] has no year 1"}},
      {minimal + "01 = 6\n", {"f.toml:5:1: year 1 is given twice: also at line 4"}},
      {"title = \"12345678901234567890123456789012345678901\"\n" + minimal,
       {"f.toml:1:9: title is longer than 40 characters"}},
      {"title = \"a \\u2192 b\"\n" + minimal,
       {"f.toml:1:9: title holds a character that the screen cannot show"}},
      // Letters the TOML reader cannot test for a blank: outside "..." strings and comments they
      // are faults at their place, before it reads (one after the three closing quotes and the
      // two that belong to a string is outside).
      {"title = \"Caf\xC3\xA9\" # caf\xC3\xA9\n\xCB\x80" + minimal +
           "x = \"\"\"\xC3\xA9\"\"\"\"\"\xC3\xA9\n" + "y = '\xC3\xA9'\nz = \"\\\xC3\xA9\"\n",
       {"f.toml:2:1: \xCB\x80 may stand only inside a string or a comment",
        "f.toml:6:14: \xC3\xA9 may stand only inside a string or a comment",
        "f.toml:7:6: \xC3\xA9 may stand in a \"...\" string, not in a '...' one",
        "f.toml:8:7: \xC3\xA9 cannot follow a \\: write it as it is, or as \\u00E9"}},
      // Where such a letter became an escape for the reader, the places after it are the file's.
      {minimal + "2 = \"\xC3\xA9\xC3\xA9\"\n3 = 1\n[points]\n1 = { a = \"\xC3\xA9\", b = 1 }\n",
       {"f.toml:5:5: rate \"\xC3\xA9\xC3\xA9\" is not a number",
        "f.toml:8:5: points must be a number"}},
      {"title = \"\xC3\xA9\" x\n" + minimal,
       {"f.toml:1:13: Error while parsing key-value pair: expected a comment or whitespace, saw "
        "'x'"}},
      {"period = 30\nprincipal =\n",
       {"f.toml:2:12: Error while parsing key-value pair: expected "
        "value, saw '\\n'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ScenarioRead read = read_scenario(c.file, kLatin1);
    EXPECT_FALSE(read.scenario);
    std::vector<std::string> errors;
    for (const auto& e : read.errors) errors.push_back(format_error("f.toml", e));
    EXPECT_EQ(errors, c.errors);
  }
}

// Inputs as the dialogs make them, from random answers: a period, a principal, a rate schedule,
// tax brackets that pass their rule or a skipped tax, points and direct costs in some years, and
// an inflation schedule or none. Values are random bit patterns, 0 and the unset mark among them.
class SessionInputs {
 public:
  explicit SessionInputs(unsigned seed) : random_(seed) {}

  Scenario next() {
    Scenario s;
    set_period(s.inputs, Single(static_cast<int>(pick(60)) + 1));
    s.inputs.principal = value();
    carried(s.inputs.rate_pct, false, false);
    carried(s.inputs.tax_pct, true, true);
    per_year(s.inputs.points_pct);
    per_year(s.inputs.direct_cost);
    carried(s.inputs.inflation_pct, true, false);
    const auto length = pick(kMaxTitleLength + 1);
    for (std::size_t i = 0; i < length; ++i) s.title.push_back(static_cast<char>(pick(255) + 1));
    return s;
  }

 private:
  std::uint32_t pick(std::size_t n) { return static_cast<std::uint32_t>(random_() % n); }

  Single value() {
    switch (pick(8)) {
      case 0:
        return Single();
      case 1:
        return kUnsetValue;
      case 2:
        return Single(static_cast<int>(pick(100)));
      default: {
        // Any Single: 24-bit significand, binary exponent from 2^-128 up to below 2^127.
        const double significand = static_cast<double>((1U << 23) | pick(1U << 23));
        const double magnitude = std::ldexp(significand, static_cast<int>(pick(255)) - 151);
        return Single::from_double(pick(2) == 0 ? magnitude : -magnitude);
      }
    }
  }
  Single year() { return Single(static_cast<int>(pick(kMaxYears)) + 1); }
  Single bracket() {
    for (;;) {
      const Single b = value();
      if (!is_decimal_bracket(b)) return b;
    }
  }

  void carried(YearSeries& schedule, bool skippable, bool brackets) {
    reset_schedule(schedule, kUnsetValue);
    if (skippable && pick(3) == 0) {
      store_entry(schedule, 1_s, 0_s);
    } else {
      store_entry(schedule, 1_s, brackets ? bracket() : value());
      for (auto n = pick(8); n > 0; --n)
        store_entry(schedule, year(), brackets ? bracket() : value());
    }
    fill_forward(schedule);
  }
  void per_year(YearSeries& schedule) {
    reset_schedule(schedule, 0_s);
    for (auto n = pick(6); n > 0; --n) store_entry(schedule, year(), value());
  }

  std::mt19937 random_;
};

TEST(ScenarioWrite, WhatASessionMakesReadsBackTheSame) {
  SessionInputs sessions(15);
  for (int i = 0; i < 2000; ++i) {
    const Scenario scenario = sessions.next();
    const std::string text = write_scenario(scenario, kLatin1);
    const ScenarioRead read = read_scenario(text, kLatin1);
    ASSERT_TRUE(read.scenario) << text << format_error("written", read.errors.at(0));
    ASSERT_TRUE(*read.scenario == scenario) << text;
  }
}

TEST(ScenarioWrite, WritesTheFewestEntries) {
  Scenario s;
  set_period(s.inputs, 30_s);
  s.inputs.principal = Single(250000);
  s.title = "Smith \"A\\B\" house";
  reset_schedule(s.inputs.rate_pct, kUnsetValue);
  store_entry(s.inputs.rate_pct, 1_s, scan_number("6.5").value);
  store_entry(s.inputs.rate_pct, 6_s, 7_s);
  store_entry(s.inputs.rate_pct, 9_s, 7_s);  // no change: carried on
  fill_forward(s.inputs.rate_pct);
  s.inputs.tax_pct.fill(0_s);  // skipped
  store_entry(s.inputs.points_pct, 2_s, 1_s);
  s.inputs.inflation_pct.fill(scan_number("-2.5").value);
  EXPECT_EQ(write_scenario(s, kLatin1),
            "# LENDSCAN scenario\n"
            "period = 30\n"
            "principal = 250000\n"
            "title = \"Smith \\\"A\\\\B\\\" house\"\n"
            "\n[rate]\n1 = 6.5\n6 = 7\n"
            "\n[points]\n2 = 1\n"
            "\n[inflation]\n1 = -2.5\n");
}

TEST(TitleText, ATitlesBytesAsUtf8ReadBackToTheSameBytes) {
  const std::string bytes = "Caf\xE9 \xBD \x01";
  const std::string text = title_as_text(bytes, kLatin1);
  EXPECT_EQ(text, "Caf\u00E9 \u00BD \u0001");
  const TitleText back = title_from_text(text, kLatin1);
  EXPECT_EQ(back.error, "");
  EXPECT_EQ(back.bytes, bytes);
}

}  // namespace
}  // namespace lendscan
