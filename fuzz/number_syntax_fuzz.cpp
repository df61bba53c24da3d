// Fuzzes the number syntax with arbitrary texts. Properties: a number either has a value or
// overflows, never both, and the number at the start of a text agrees with it; a typed answer
// either fits with that value, or is refused, or overflows, and only one; a value is a
// Single of the program's range; it reads back the same from its exact decimal expansion; and the
// point halfway to its upper neighbour rounds to the even one of the two, a hair above it to the
// upper one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/line_input.hpp"
#include "console/number_syntax.hpp"
#include "support/check.hpp"
#include "support/test_console.hpp"

namespace {

using lendscan::ScannedNumber;
using lendscan::Single;
using lendscan::testing::check;

// Every double has a finite decimal expansion; a Single's has fewer than 160 digits.
std::string exact_decimal(double value, std::string_view more_digits = {}) {
  char text[256];
  std::snprintf(text, sizeof text, "%.170e", value);
  std::string result(text);
  result.insert(result.find('e'), more_digits);
  return result;
}

// The Single read from a text that must be a whole number of the syntax.
double reread(const std::string& text) {
  const ScannedNumber number = lendscan::scan_number(text);
  check(number.end == text.size(), "an exact expansion is read to its end");
  check(!number.overflow, "an exact expansion of a value in range does not overflow");
  return number.value.to_double();
}

bool is_single(double value) {
  if (value == 0) return true;
  const double magnitude = std::fabs(value);
  if (magnitude < lendscan::kMinMagnitude || magnitude > lendscan::kMaxMagnitude) return false;
  int exponent = 0;
  const double significand = std::ldexp(std::frexp(magnitude, &exponent), 24);
  return significand == std::floor(significand);
}

void check_value(double value) {
  check(is_single(value), "the value is a Single of the range");
  check(reread(exact_decimal(value)) == value, "the exact expansion reads back the same");
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || magnitude == lendscan::kMaxMagnitude) return;
  int exponent = 0;
  const double significand = std::ldexp(std::frexp(magnitude, &exponent), 24);
  const double step = std::ldexp(1.0, exponent - 24);
  const double upper = magnitude + step;
  const double halfway = magnitude + step / 2;
  const bool even = std::fmod(significand, 2.0) == 0;
  check(reread(exact_decimal(halfway)) == (even ? magnitude : upper), "ties go to even");
  check(reread(exact_decimal(halfway, "1")) == upper, "above the tie goes up");
}

// The text typed as the answer to a numeric prompt, in stream mode, with 0 as the answer that
// follows a refusal. Only bytes that the line editor enters as they are, and at most a line.
void check_answer(std::string_view text) {
  std::string line;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127 && line.size() < lendscan::kMaxLineLength) line.push_back(c);
  }
  const ScannedNumber number = lendscan::scan_number(line);
  bool fits = true;
  for (std::size_t i = number.end; i < line.size(); ++i) {
    fits = fits && lendscan::is_number_blank(line[i]);
  }

  lendscan::testing::TestConsole console(false);
  console.keys.type(line + "\r0\r");
  const Single value = lendscan::prompt_number(console.console, "N", false);
  // The prompt and the line as the screen writes them, wrapped after every 80th character.
  std::string expected;
  const std::string written = "N" + line;
  for (std::size_t i = 0; i < written.size(); ++i) {
    expected.push_back(written[i]);
    if (i % 80 == 79) expected.push_back('\n');
  }
  expected.push_back('\n');
  if (!fits) expected += "?Redo from start\nN0\n";
  if (fits && number.overflow) expected += "Overflow\n?Redo from start\nN0\n";
  check(console.stream.text == expected, "the answer fits, is refused or overflows, and only one");
  check(value == (fits && !number.overflow ? number.value : Single()),
        "the prompt returns the value of the answer that fits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ScannedNumber number = lendscan::scan_number(text);
  check(number.end <= text.size(), "the number ends inside the text");
  check(!number.overflow || number.value.is_zero(), "an overflow carries no value");
  try {
    const Single value = lendscan::text_to_number(text);
    check(!number.overflow, "text_to_number fails exactly when the number overflows");
    check(value == number.value, "text_to_number gives the number's value");
  } catch (const lendscan::RunFailure& failure) {
    check(number.overflow, "text_to_number fails exactly when the number overflows");
    check(failure.kind() == lendscan::FailureKind::kOverflow, "the failure is an overflow");
  }
  if (!number.overflow) check_value(number.value.to_double());
  check_answer(text);
  return 0;
}
