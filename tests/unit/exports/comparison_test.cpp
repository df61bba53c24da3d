// The comparison: from which year on one scenario stays below another, in nominal and in
// start-of-loan dollars, the least in total, and the table a person reads.
#include "exports/comparison.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "exports/comparison_table.hpp"
#include "exports/loan_fixture.hpp"

namespace lendscan {
namespace {

using testing::Loan;

// Runs real loans through the cost model and hands them on in the order given. That order matters:
// the pairs and their sentences are built from positions in this list, not from sorted names.
Comparison compare(const std::vector<std::pair<std::string, Loan>>& scenarios) {
  std::vector<ComparedScenario> compared;
  for (const auto& [name, scenario] : scenarios) {
    const ScenarioFigures figures = compute_figures(name, scenario.inputs());
    // EXPECT and not ASSERT, because gtest's ASSERT macros leave by a plain return, which does not
    // compile in a function that returns a value. A failed scenario is therefore reported and
    // still added to the list.
    EXPECT_FALSE(figures.failure.has_value()) << name;
    compared.push_back(compared_scenario(figures));
  }
  return compare_scenarios(std::move(compared));
}

// Cumulative costs given directly, the same in both kinds of dollars.
ComparedScenario path(std::string name, std::vector<double> costs) {
  ComparedScenario s{std::move(name), {}, {}};
  // Element 0 is year 1, and the number of costs is the length of the loan in years.
  for (double c : costs) s.nominal.push_back(Single::from_double(c));
  // With both series equal, the two sentences of a pair can differ only in their opening words,
  // which the tests below rely on.
  s.start_of_loan = s.nominal;
  return s;
}

// The pair's two sentences, nominal then start-of-loan.
std::vector<std::string> pair_sentences(const Comparison& c) {
  std::vector<std::string> out;
  for (const auto& pair : c.pairs) out.push_back(pair_sentence(c, pair));
  return out;
}

// The crossover years agree with a double-precision model of the same loans; the amounts are the
// program's own single-precision ones, within $2 of that model's.
TEST(Comparison, RealPairsWithKnownCrossoverYears) {
  // Fields not named here keep the fixture's defaults, a $200,000 loan at 7% over 30 years. The 3%
  // inflation is what makes the start-of-loan sentences differ from the nominal ones.
  const Loan base{.tax = {{1, 24}}, .inflation = {{1, 3}}};
  Loan with_point = base;
  // One point costs 1% of $200,000, so $2,000 up front. The quarter percent saves about $500 of
  // interest a year, which overtakes the point during year 4. The 24% deduction scales both sides
  // alike and leaves the nominal crossover where it is.
  with_point.rate = {{1, 6.75}};
  with_point.points = {{1, 1}};
  Loan cheaper_rate = base;
  cheaper_rate.rate = {{1, 6}};
  // Ten years at 12% cost about $144,300 in interest, thirty years at 5% about $186,500. After the
  // 24% deduction the gap is near the $32,056 expected below, but the short loan runs up its cost
  // first and is dearer for years.
  Loan short_dear = base;
  short_dear.years = 10;
  short_dear.rate = {{1, 12}};
  Loan long_cheap = base;
  long_cheap.rate = {{1, 5}};

  const struct {
    const char* what;
    std::vector<std::pair<std::string, Loan>> pair;
    std::vector<std::string> sentences;
  } cases[] = {
      {"a point bought against a higher rate pays off in year 4, in today's money a year later",
       {{"house-a.toml", base}, {"house-b.toml", with_point}},
       {"house-b.toml costs less than house-a.toml from year 4 on, by $7,621 over 30 years.",
        "In start-of-loan dollars, house-b.toml costs less than house-a.toml from year 5 on, by "
        "$4,912 over 30 years."}},
      {"a lower rate without points is never caught up",
       {{"dear.toml", with_point}, {"cheap.toml", cheaper_rate}},
       {"cheap.toml costs less than dear.toml in every year, by $28,360 over 30 years.",
        "In start-of-loan dollars, cheap.toml costs less than dear.toml in every year, by $20,299 "
        "over 30 years."}},
      {"a short dear loan keeps its final cost and is passed after it ends",
       {{"long.toml", long_cheap}, {"short.toml", short_dear}},
       {"short.toml costs less than long.toml from year 18 on, by $32,056 over 30 years.",
        "In start-of-loan dollars, short.toml costs less than long.toml from year 23 on, by "
        "$5,604 over 30 years."}},
      {"the same loan twice",
       {{"a.toml", with_point}, {"b.toml", with_point}},
       {"a.toml and b.toml cost the same in every year.",
        "In start-of-loan dollars, a.toml and b.toml cost the same in every year."}},
  };
  for (const auto& c : cases) {
    // Comparing whole vectors also catches a missing or an extra sentence, and the order nominal
    // before start-of-loan.
    EXPECT_EQ(pair_sentences(compare(c.pair)), c.sentences) << c.what;
  }
}

// The year named is the first of the last unbroken run below the other. In the first case a is
// below in year 1, above in year 2 and below in years 3 to 5, so the answer is year 3 and the
// amount is 3 - 2 = $1. A level year breaks a run too. A shorter path keeps its last cost, so {5}
// counts as 5, 5, 5 against 1, 2, 6 and is below in year 3 alone.
TEST(Comparison, TheRunBelowTheOtherMustReachTheEnd) {
  const struct {
    const char* what;
    std::vector<double> a, b;
    std::string sentence;
  } cases[] = {
      {"below, above, then below from year 3",
       {1, 5, 2, 2, 2},
       {2, 4, 3, 3, 3},
       "a costs less than b from year 3 on, by $1 over 5 years."},
      {"level in year 2 is not below",
       {1, 2, 1},
       {2, 2, 2},
       "a costs less than b from year 3 on, by $1 over 3 years."},
      {"the one that ends cheaper is named first",
       {2, 4, 9},
       {1, 5, 6},
       "b costs less than a from year 3 on, by $3 over 3 years."},
      {"a one-year loan keeps its cost while the other grows past it",
       {5},
       {1, 2, 6},
       "a costs less than b from year 3 on, by $1 over 3 years."},
      {"below in every year", {1}, {2}, "a costs less than b in every year, by $1 over 1 year."},
      {"level at the end only",
       {1, 3},
       {2, 3},
       "a and b cost the same over 2 years, but not in every year."},
      {"a difference under a dollar",
       {1000, 1000.25},
       {1000, 1000.5},
       "a costs less than b from year 2 on, by less than $1 over 2 years."},
  };
  for (const auto& c : cases) {
    const Comparison comparison = compare_scenarios({path("a", c.a), path("b", c.b)});
    // Must stop the test on a mismatch, since the next lines index both entries.
    ASSERT_EQ(comparison.pairs.size(), 2u);
    EXPECT_EQ(pair_sentence(comparison, comparison.pairs[0]), c.sentence) << c.what;
    EXPECT_EQ(pair_sentence(comparison, comparison.pairs[1]),
              "In start-of-loan dollars, " + c.sentence)
        << c.what;
  }
}

TEST(Comparison, TheLeastInTotalComesFirstAndNamesEveryTiedScenario) {
  // The final year decides: c starts dearest at 5 but ends level with b at 700, so both are named,
  // in the order given, and the amount gets "each".
  const Comparison c =
      compare_scenarios({path("a", {1, 900}), path("b", {1, 700}), path("c", {5, 700})});
  EXPECT_EQ(least_sentence(c, c.least[0]), "b and c cost least in total: $700 each.");
  const Comparison one = compare_scenarios({path("a", {1, 900}), path("b", {1, 1234.5})});
  EXPECT_EQ(least_sentence(one, one.least[1]),
            "In start-of-loan dollars, a costs least in total: $900.");
  ASSERT_EQ(c.pairs.size(), 6u);  // a-b, a-c, b-c, each in both kinds of dollars
  // Pairs lie two by two, nominal first, so index 4 is b-c in nominal dollars. The paths differ in
  // year 1 (1 against 5) and meet at 700, which is neither "in every year" nor a win for one side.
  EXPECT_EQ(pair_sentence(c, c.pairs[4]),
            "b and c cost the same over 2 years, but not in every year.");
}

TEST(Comparison, TheTableShowsEachYearSideBySide) {
  // The one-year loan repeats its $1,235 in year 2, so the columns stay filled to the longest
  // loan. It is dearer in year 1 and cheaper from year 2, by 98,765.4 - 1,234.5 = 97,530.9, shown
  // as $97,531. The heading cuts the long name to 22 characters while the sentences give it in
  // full.
  const std::string table = comparison_table(
      compare_scenarios({path("one-year.toml", {1234.5}),
                         path("a-rather-long-folder/two-years.toml", {500, 98765.4})}));
  EXPECT_EQ(table,
            "CUMULATIVE INTEREST, POINTS & DIRECT COSTS, MINUS TAX DEDUCTION\n"
            "ADJ. FOR INFLATION: IN START-OF-LOAN DOLLARS\n"
            "\n"
            "YEAR           one-year.toml  ...lder/two-years.toml\n"
            "                   ADJ. FOR                ADJ. FOR\n"
            "         NOMINAL   INFLATION     NOMINAL   INFLATION\n"
            "   1      $1,235      $1,235        $500        $500\n"
            "   2      $1,235      $1,235     $98,765     $98,765\n"
            "\n"
            "one-year.toml costs least in total: $1,235.\n"
            "In start-of-loan dollars, one-year.toml costs least in total: $1,235.\n"
            "one-year.toml costs less than a-rather-long-folder/two-years.toml from year 2 on, by "
            "$97,531 over 2 years.\n"
            "In start-of-loan dollars, one-year.toml costs less than "
            "a-rather-long-folder/two-years.toml from year 2 on, by $97,531 over 2 years.\n");
}

TEST(Comparison, ALongNameIsCutBetweenCharacters) {
  // "\xC3\xA9" is one character; keeping the last 19 bytes would start inside it.
  const std::string name = "offers/caf\xC3\xA9s-a-long-name.toml";
  const std::string table =
      comparison_table(compare_scenarios({path(name, {1}), path("b.toml", {2})}));
  // The leading line break ties the match to the start of the heading line. The name is now 21
  // wide, so three spaces and not two follow YEAR.
  EXPECT_NE(table.find("\nYEAR   ...s-a-long-name.toml  "), std::string::npos) << table;
}

TEST(Comparison, ThreeThirtyYearScenariosFitEightyColumns) {
  Loan b{.rate = {{1, 6}}, .points = {{1, 2}}};
  // The year takes 4 columns and a scenario 24, so three scenarios make 4 + 3 * 24 = 76.
  const std::string table = comparison_table(compare(
      {{"house-a.toml", Loan{}}, {"house-b.toml", b}, {"house-c.toml", Loan{.years = 15}}}));
  std::istringstream lines(table);
  int rows = 0;
  for (std::string line; std::getline(lines, line);) {
    // The sentences under the table start with a scenario's name or "In start" and may run longer
    // than the table, so their width is not checked.
    if (line.rfind("house-", 0) != 0 && line.rfind("In start", 0) != 0) {
      EXPECT_LE(line.size(), 79u) << line;
    }
    // A year is right-aligned in four columns, so a row has its last digit at index 3, as in "
    // 1" and "  30", where the headings have a blank or a letter. The size test comes first to
    // keep line[3] in range, and the cast is needed because isdigit is undefined for negative
    // values. The 15-year loan does not shorten the count of 30.
    rows += line.rfind("  ", 0) == 0 && line.size() > 4 &&
            std::isdigit(static_cast<unsigned char>(line[3]));
  }
  EXPECT_EQ(rows, 30);
}

}  // namespace
}  // namespace lendscan
