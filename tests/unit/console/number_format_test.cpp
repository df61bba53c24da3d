// The plain number form, written as a number item that stays whole on its line.
#include <gtest/gtest.h>

#include <string>

#include "console/number_format.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

Single single(double exact) {
  return Single::from_double(exact);
}

struct PlainCase {
  Single value;
  const char* written;
};

void PrintTo(const PlainCase& c, std::ostream* os) {
  *os << c.value.to_double();
}

class PlainForm : public ::testing::TestWithParam<PlainCase> {};

// Two paths must agree: writing through the target and formatting to a string. format_plain gives
// the sign place and the digits, so the test adds the trailing blank itself.
TEST_P(PlainForm, IsWrittenWithItsTrailingBlank) {
  const auto [value, written] = GetParam();
  TestConsole t;
  write_number(t.console.screen_target(), value, false);
  EXPECT_EQ(t.stream.text, written);
  EXPECT_EQ(format_plain(value) + ' ', written);
}

// Up to seven digits are written plainly, and the first place holds a blank or the minus sign.
// 1000000 has seven digits and stays plain; 10000000 has eight and takes the exponent form. Below
// 1 the limit counts decimal places: .0000123 needs seven, while 0.00001234 would need eight and
// becomes 1.234E-05.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainForm,
    ::testing::Values(
        PlainCase{60_s, " 60 "}, PlainCase{100000_s, " 100000 "}, PlainCase{1000000_s, " 1000000 "},
        PlainCase{10000000_s, " 1E+07 "}, PlainCase{single(1234567.8), " 1234568 "},
        PlainCase{12345678_s, " 1.234568E+07 "}, PlainCase{single(0.05), " .05 "},
        PlainCase{single(-3.5), "-3.5 "}, PlainCase{0_s, " 0 "}, PlainCase{2_s / 3_s, " .6666667 "},
        PlainCase{single(0.0000001), " .0000001 "}, PlainCase{single(0.0000123), " .0000123 "},
        PlainCase{single(0.00001234), " 1.234E-05 "},
        PlainCase{single(0.01234567), " 1.234567E-02 "},
        PlainCase{single(0x1.fffffep126), " 1.701412E+38 "},
        PlainCase{single(0x1p-128), " 2.938736E-39 "}, PlainCase{single(-9999999.0), "-9999999 "},
        PlainCase{single(8388607.5), " 8388608 "}));

TEST(NumberItem, StaysInTheLineOfTheTextAroundIt) {
  TestConsole t;
  auto& screen = t.console.screen_target();
  write_text(screen, "Maximum Entry =", false);
  write_number(screen, 60_s, false);
  // The number's own trailing blank and the four blanks leading this text add up to the five in
  // the expected row.
  write_text(screen, "    Re-enter", true);
  EXPECT_EQ(t.screen.trimmed_row(0), "Maximum Entry = 60     Re-enter");
}

// A number is moved whole to the next line when it and its blank do not fit the rest of this one.
struct WrapCase {
  int before;
  Single value;
  // Includes the sign place and the trailing blank, since both count towards the width.
  const char* item;
  bool moved;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.item << "after " << c.before;
}

class NumberItemWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(NumberItemWrap, KeepsTheItemWholeOnBothTargets) {
  const auto [before, value, item, moved] = GetParam();
  TestConsole t;
  const std::string lead(static_cast<std::size_t>(before), 'a');
  for (OutputTarget* target :
       {&t.console.screen_target(), static_cast<OutputTarget*>(&t.printer_target)}) {
    write_text(*target, lead, false);
    write_number(*target, value, true);
  }
  // An item that ends exactly in column 80 has already wrapped the line, so the line end asked for
  // by the write adds an empty one: 74 + 6 = 80.
  const bool fills = !moved && before + static_cast<int>(std::string(item).size()) == 80;
  EXPECT_EQ(t.stream.text, lead + (moved ? "\n" : "") + item + "\n" + (fills ? "\n" : ""));
  EXPECT_EQ(t.printer.unfinished(),
            lead + (moved ? "\r\n" : "") + item + "\r\n" + (fills ? "\r\n" : ""));
}

// After 75 characters " 1234 " would end at 81: the digits alone would fit, but the trailing blank
// does not, so the whole item moves.
INSTANTIATE_TEST_SUITE_P(Table, NumberItemWrap,
                         ::testing::Values(WrapCase{75, 123456_s, " 123456 ", true},
                                           // fills column 80: the line end leaves an empty line
                                           WrapCase{74, 1234_s, " 1234 ", false},
                                           WrapCase{75, 1234_s, " 1234 ", true},
                                           WrapCase{0, 1234_s, " 1234 ", false}));

}  // namespace
}  // namespace lendscan
