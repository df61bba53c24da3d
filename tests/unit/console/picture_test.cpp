// Picture templates: values laid out in fields, the overflow forms, the statement that reuses its
// template, and the templates that are refused.
#include <gtest/gtest.h>

#include <string>

#include "console/picture.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

Single single(double exact) {
  return Single::from_double(exact);
}

// What one statement writes on the screen, as the stream would show it.
std::string written(std::string_view picture, std::initializer_list<Single> values) {
  TestConsole t;
  write_picture(t.console.screen_target(), picture, values, false);
  return t.stream.text;
}

struct PictureCase {
  const char* picture;
  double value;
  const char* written;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << '"' << c.picture << "\" with " << c.value;
}

class OneValue : public ::testing::TestWithParam<PictureCase> {};

TEST_P(OneValue, WritesItsLiteralsAndItsField) {
  const auto [picture, value, expected] = GetParam();
  EXPECT_EQ(written(picture, {single(value)}), expected);
  // Gathered on a line after other characters, the same characters follow them.
  TestConsole t;
  PictureLine line(t.console.screen_target());
  line.append("row:");
  line.append(Picture(picture), {single(value)});
  line.flush();
  EXPECT_EQ(t.stream.text, std::string("row:") + expected);
}

const std::string k38Blanks(38, ' ');

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, OneValue,
    ::testing::Values(PictureCase{"$$#,###.##", 1234.5, " $1,234.50"},
                      PictureCase{"$$#,###.##", 0, "     $0.00"},
                      PictureCase{"$$#,###.##", -500, "  -$500.00"},
                      PictureCase{"$$#,###.##", -1234.5, "-$1,234.50"},
                      PictureCase{"$$#,###.##", 12345.67, "$12,345.67"},
                      PictureCase{"$$#,###.##", 9999.995, "$10,000.00"},
                      PictureCase{"$$#,###.##", -0.001, "    -$0.00"},
                      PictureCase{"$$#,###.##", 123456.78, "%$123,456.78"},
                      PictureCase{"$$#,###.##", -123456.78, "%-$123,456.78"},
                      PictureCase{"$$#,###.##", 1000000000000, "% $10000.00E+08"},
                      PictureCase{"  $$###,###,###.##", 150000, "       $150,000.00"},
                      PictureCase{"  $$###,###,###.##", 1234567.89, "     $1,234,567.88"},
                      PictureCase{"  $$###,###,###.##", 10000000000, "  %$10,000,000,000.00"},
                      // 12 of the 13 integer positions are used: one pad blank stands first.
                      PictureCase{"$$###,###,###.##", 123456789, " $123,456,792.00"},
                      PictureCase{"$$##,###,###", 1234.5, "      $1,235"},
                      PictureCase{"$$##,###,### ", -98765.4, "    -$98,765 "},
                      PictureCase{"##.#         ", 11.5, "11.5         "},
                      PictureCase{"##.#         ", 9.25, " 9.3         "},
                      PictureCase{"##.#         ", 0.05, " 0.1         "},
                      PictureCase{"##.#         ", -5, "-5.0         "},
                      PictureCase{"##.#         ", -15, "%-15.0         "},
                      PictureCase{"##.#         ", 1000000, "% 1.0E+06         "},
                      PictureCase{"##.###       ", 11.5, "11.500       "},
                      PictureCase{"##.##        ", 0, " 0.00        "},
                      PictureCase{"#####        ", 2500, " 2500        "},
                      PictureCase{"#####        ", 123456, "%123456        "},
                      PictureCase{" ##     ", 7, "  7     "}, PictureCase{"###", 1, "  1"},
                      PictureCase{"###", -0.4, " -0"}, PictureCase{"##", 60, "60"},
                      PictureCase{"##", 100, "%100"}, PictureCase{"##", 1234567, "% 1E+06"},
                      PictureCase{"       #.## ", 2.5, "       2.50 "},
                      PictureCase{"       #.## ", 10, "       %10.00 "},
                      PictureCase{"       #.## ", -1, "       %-1.00 "},
                      PictureCase{"       #.## ", 123456, "       %0.12E+06 "},
                      PictureCase{"##.#         ", 99.96, "%100.0         "}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, OneValue,
    ::testing::Values(
        PictureCase{"$$#,###.##", 0.005, "     $0.00"},      // held as 0.004999999888
        PictureCase{"       #.## ", 0.125, "       0.13 "},  // exact, half up
        PictureCase{"       #.## ", 2.675, "       2.68 "},  // digits 26750000
        PictureCase{"###", -0.4, " -0"}, PictureCase{"$$#,###.##", -0.001, "    -$0.00"},
        PictureCase{"#####        ", 99999.5, "%100000        "},
        PictureCase{"  $$###,###,###.##", 10000000000, "  %$10,000,000,000.00"},
        // Far below the last decimal place: only zeros, the sign kept.
        PictureCase{"    ##.##", -1e-30, "    -0.00"}, PictureCase{"  ##.###", 0.0005, "   0.001"},
        // The largest magnitude in the widest money field, and at the smallest.
        PictureCase{"$$###,###,###.##", 0x1.fffffep126, "% $17014117300.00E+28"},
        PictureCase{"$$###,###,###.##", -0x1p-128, "          -$0.00"},
        PictureCase{"##", 0x1.fffffep126, "% 2E+38"},
        // Rounding at the units: 0.6 is held as 60000002e-8, 0.006 has no digit
        // left of its tenth decimal place.
        PictureCase{"###", 0.6, "  1"}, PictureCase{"###", 0.006, "  0"},
        PictureCase{"#.######", 0.001, "0.001000"},
        // Digits followed by zeros, after the point and before it.
        PictureCase{"##.##########", 1.5, " 1.5000000000"},
        PictureCase{"#.####################", 0.001, "0.00100000005000000000"},
        PictureCase{".############", 0.5, ".500000000000"},
        PictureCase{"########################", 1e20, "   100000002000000000000"},
        PictureCase{"$$##,###,###,###,###,###", 1e15, "    $999,999,990,000,000"},
        PictureCase{"$$###,###,###,###,###.##", -123456789012.0, "    -$123,456,791,000.00"},
        PictureCase{"###,###,####.#########", 1234567, "   1,234,567.000000000"},
        // A lone zero only where a position is left for it.
        PictureCase{"$$.##", 0.5, "$0.50"}, PictureCase{"$$.##", -0.001, "-$.00"}));

TEST(PictureStatement, ReusesTheTemplateForEveryValue) {
  EXPECT_EQ(written("$$##,###,###.##", {single(1234.56), single(22222.5), single(-33.25)}),
            "      $1,234.56     $22,222.50        -$33.25");
  EXPECT_EQ(written("  ##.###", {1_s, 2_s}), "   1.000   2.000");
  // Trailing blanks follow every value, leading blanks precede every value.
  EXPECT_EQ(written(" ##     ", {1_s, 2_s, 3_s}), "  1       2       3     ");
  EXPECT_EQ(written(k38Blanks + "$$##,###,###.##", {1_s}), k38Blanks + "          $1.00");
}

TEST(PictureStatement, LongLiteralsComeOutWholeAndInOrder) {
  // Literals of hundreds of characters, each value once and then again from the start.
  const std::string a(200, 'a');
  const std::string b(300, 'b');
  const std::string text = a + "12" + b + a + "34" + b;
  std::string rows;  // as the screen wraps them, every 80 characters
  for (std::size_t at = 0; at < text.size(); at += 80) {
    rows += text.substr(at, 80) + (at + 80 <= text.size() ? "\n" : "");
  }
  EXPECT_EQ(written(a + "##" + b, {12_s, 34_s}), rows);
}

// The scan: where fields start and end, and which characters are literals.
TEST(PictureStatement, ScansFieldsAndLiteralsFromLeftToRight) {
  // Two fields: each value takes the next one; after the last value the scan runs on to the next
  // field, writing the literals on the way.
  EXPECT_EQ(written("x##y#.#z", {1_s, single(2.5), 3_s}), "x 1y2.5zx 3y");
  // A lone "$", a "," and a "." not followed by "#" are literals.
  EXPECT_EQ(written("$ ,.$$#", {5_s}), "$ ,. $5");
  // A field may start at its point, and may end with a point and no decimals.
  EXPECT_EQ(written(".##", {single(0.5)}), ".50");
  EXPECT_EQ(written("##.", {5_s}), " 5.");
  EXPECT_EQ(written("$$$#", {5_s}), "$5$");
}

TEST(PictureStatement, EndsTheLineAfterItsLastLiteral) {
  TestConsole t;
  write_text(t.console.screen_target(), "TOTAL =", false);
  write_picture(t.console.screen_target(), "$$#,###.## ", {1_s}, true);
  write_text(t.console.screen_target(), "next", true);
  EXPECT_EQ(t.stream.text, "TOTAL =     $1.00 \nnext\n");
}

// A picture is no item: it is not moved to a new line but wraps by the character rule.
TEST(PictureStatement, WrapsCharacterByCharacterOnBothTargets) {
  TestConsole t;
  const std::string lead(75, 'a');
  for (OutputTarget* target :
       {&t.console.screen_target(), static_cast<OutputTarget*>(&t.printer_target)}) {
    write_text(*target, lead, false);
    write_picture(*target, "$$#,###.##", {single(1234.5)}, true);
  }
  EXPECT_EQ(t.stream.text, lead + " $1,2\n34.50\n");
  EXPECT_EQ(t.printer.unfinished(), lead + " $1,2\r\n34.50\r\n");
}

class RefusedTemplate : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusedTemplate, IsAnIllegalFunctionCallAndWritesNothing) {
  TestConsole t;
  try {
    write_picture(t.console.screen_target(), GetParam(), {1_s}, true);
    FAIL() << "accepted";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kIllegalFunctionCall);
    EXPECT_EQ(failure.location().home, home::kFormatting);
  }
  EXPECT_EQ(t.stream.text, "");
  // Gathered on a line, nothing of it is kept, and what was gathered before stays.
  PictureLine line(t.console.screen_target());
  line.append("row:");
  EXPECT_THROW(line.append(Picture(GetParam()), {1_s}), RunFailure);
  line.flush();
  EXPECT_EQ(t.stream.text, "row:");
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedTemplate,
                         ::testing::Values("", "   ", "$ ,.", std::string(25, '#'),
                                           std::string(12, '#') + "." + std::string(12, '#'),
                                           "## " + std::string(25, '#')));

TEST(PictureField, TwentyFourPositionsAreAcceptedAndNoMore) {
  EXPECT_EQ(written(std::string(11, '#') + "." + std::string(12, '#'), {single(0.5)}),
            "          0.500000000000");
  for (const PictureField& refused :
       {PictureField{25, false, 0, false, false}, PictureField{12, true, 12, false, false},
        PictureField{-1, true, 2, false, false}, PictureField{2, true, -5, false, false},
        PictureField{0x7fffffff, true, 0x7fffffff, true, true}, PictureField{}})
    EXPECT_THROW(format_field(1_s, refused), RunFailure);
}

}  // namespace
}  // namespace lendscan
