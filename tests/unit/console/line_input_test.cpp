// Prompts and their answers: numeric and text responses, "?Redo from start" and "Overflow", the
// number at the start of a text, the cursor while waiting, and the stream-mode echo and break.
#include "console/line_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

// ---- numeric answers ------------------------------------------------------------------------

struct NumberCase {
  const char* response;
  double value;          // of the first answer that fits
  const char* messages;  // written between the first answer and the prompt again; "" when it fits
};

class NumericResponse : public ::testing::TestWithParam<NumberCase> {};

// A refused answer is followed by its messages and the prompt again, answered with 7.
TEST_P(NumericResponse, FitsWithItsValueOrAsksAgain) {
  const NumberCase& c = GetParam();
  TestConsole t(false);
  t.keys.type(std::string(c.response) + "\r7\r");
  const Single value = prompt_number(t.console, "Rate", false);
  EXPECT_EQ(value.to_double(), c.value);
  std::string expected = std::string("Rate") + c.response + "\n";
  if (*c.messages != 0) expected += std::string(c.messages) + "Rate7\n";
  EXPECT_EQ(t.stream.text, expected);
}

constexpr const char* kRedo = "?Redo from start\n";
constexpr const char* kOverflow = "Overflow\n?Redo from start\n";

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, NumericResponse,
    ::testing::Values(NumberCase{"12.5", 12.5, ""}, NumberCase{"12.5%", 12.5, ""},
                      NumberCase{"1E3", 1000, ""}, NumberCase{"1e3", 1000, ""},
                      NumberCase{"1D3", 1000, ""}, NumberCase{"&H10", 16, ""},
                      NumberCase{"&10", 8, ""}, NumberCase{"1 2 3", 123, ""},
                      NumberCase{"-0", 0, ""}, NumberCase{"", 0, ""}, NumberCase{"   ", 0, ""},
                      NumberCase{"abc", 7, kRedo}, NumberCase{"12abc", 7, kRedo},
                      NumberCase{"1,2", 7, kRedo}, NumberCase{"100,000", 7, kRedo},
                      NumberCase{"$500", 7, kRedo}, NumberCase{"1.2.3", 7, kRedo},
                      NumberCase{"1E39", 7, kOverflow}, NumberCase{"1E-60", 0, ""}));

INSTANTIATE_TEST_SUITE_P(
    Syntax, NumericResponse,
    ::testing::Values(
        // Numbers without a digit are 0.
        NumberCase{"+", 0, ""}, NumberCase{"-", 0, ""}, NumberCase{".", 0, ""},
        NumberCase{"E5", 0, ""}, NumberCase{"&", 0, ""}, NumberCase{"&H", 0, ""},
        // Blanks anywhere, signs, one point first or last, type marks, exponents.
        NumberCase{" - 1 . 5 ", -1.5, ""}, NumberCase{"+.5", 0.5, ""}, NumberCase{"5.", 5, ""},
        NumberCase{"1.5e+2", 150, ""}, NumberCase{"25E - 1", 2.5, ""}, NumberCase{"1E", 1, ""},
        NumberCase{"5#", 5, ""}, NumberCase{"5 !", 5, ""}, NumberCase{"0E99999", 0, ""},
        NumberCase{"000000000000000000000000000000000000000000000012", 12, ""},
        // The 16-bit values: either case, octal with or without "O", the upper half negative.
        NumberCase{"&h1f", 31, ""}, NumberCase{"&O17", 15, ""}, NumberCase{"& H 1 0", 16, ""},
        NumberCase{"&HFFFF", -1, ""}, NumberCase{"&H8000", -32768, ""},
        NumberCase{"&H7FFF", 32767, ""}, NumberCase{"&10E2", 800, ""}, NumberCase{"&H10%", 16, ""},
        NumberCase{"&H10000", 7, kOverflow}, NumberCase{"&177777", -1, ""},
        NumberCase{"&200000", 7, kOverflow},
        // What does not fit: a mark after an exponent, a sign before "&", two marks, a digit that
        // is not octal.
        NumberCase{"1E3%", 7, kRedo}, NumberCase{"-&H10", 7, kRedo}, NumberCase{"12.5%%", 7, kRedo},
        NumberCase{"&8", 7, kRedo}, NumberCase{"1E39x", 7, kRedo},
        // Overflow is decided after rounding, and a negative number overflows the same way.
        NumberCase{"-1E39", 7, kOverflow}, NumberCase{"1.7014118E38", 7, kOverflow},
        NumberCase{"1.70141173E38", 1.7014117331926443e+38, ""}, NumberCase{"1E-39", 0, ""}));

TEST(PromptNumber, WritesTheQuestionMarkAgainAfterARefusal) {
  TestConsole t(false);
  t.keys.type("x\r30\r");
  EXPECT_EQ(prompt_number(t.console, "Years", true), 30_s);
  EXPECT_EQ(t.stream.text, "Years? x\n?Redo from start\nYears? 30\n");
}

// ---- text answers ---------------------------------------------------------------------------

struct TextCase {
  const char* response;
  const char* item;  // of the first answer that fits
  bool redo;
};

class TextResponse : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextResponse, KeepsTheItemOrAsksAgain) {
  const TextCase& c = GetParam();
  TestConsole t(false);
  t.keys.type(std::string(c.response) + "\rok\r");
  EXPECT_EQ(prompt_text(t.console, "Title", false), c.item);
  std::string expected = std::string("Title") + c.response + "\n";
  if (c.redo) expected += "?Redo from start\nTitleok\n";
  EXPECT_EQ(t.stream.text, expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TextResponse,
    ::testing::Values(TextCase{"  Smith  ", "Smith", false},
                      TextCase{"\"Smith,  John Q\"", "Smith,  John Q", false},
                      TextCase{"Smith, Jones", "ok", true}, TextCase{"\"Smith\" Jones", "ok", true},
                      TextCase{"", "", false}, TextCase{"   ", "", false},
                      // Unclosed quotes run to the end; blanks after a closing quote are fine.
                      TextCase{"  \"open, end  ", "open, end  ", false},
                      TextCase{"\"Smith\"   ", "Smith", false}, TextCase{"\"\"", "", false},
                      TextCase{"Mixed Case \"Q\"", "Mixed Case \"Q\"", false}));

// ---- the number at the start of a text ------------------------------------------------------

TEST(TextToNumber, ReadsTheNumberAtTheStartAndIgnoresTheRest) {
  const std::vector<std::pair<const char*, double>> cases = {
      {"12abc", 12}, {"s", 0},      {"", 0},      {"  42 years", 42}, {"-3.5%x", -3.5},
      {"1,2", 1},    {"&H1F?", 31}, {"1E-60", 0}, {"$5", 0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(text_to_number(text).to_double(), value) << text;
  }
}

TEST(TextToNumber, ANumberBeyondTheRangeIsTheOverflowFailure) {
  for (const char* text : {"1E39", "&H10000", "-2E38 more"}) {
    try {
      text_to_number(text);
      ADD_FAILURE() << text << " did not overflow";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::kOverflow) << text;
      EXPECT_EQ(failure.location(), (Location{home::kTextAnswer, 0})) << text;
    }
  }
}

// ---- the line on the screen and in the stream -----------------------------------------------

TEST(ReadLine, ReturnsTheWholeLineWhereverTheCursorStands) {
  TestConsole t;
  write_text(t.console.screen_target(), "Name", false);
  t.keys.type("Smith");
  for (int i = 0; i < 3; ++i) t.keys.type(Key::left());
  t.keys.type(Key::enter());
  EXPECT_EQ(read_line(t.console), "Smith");
  EXPECT_EQ(t.screen.cursor_col(), 9);  // the prompt's line end goes below the whole line
  EXPECT_EQ(t.display.cursor, CursorShape::kHidden);
}

TEST(ReadLine, EscapeLeavesThePromptWithTheCursorJustAfterIt) {
  TestConsole t;
  t.keys.type("hello");
  t.keys.type(Key::left());
  t.keys.type(Key::escape());
  t.keys.type("42\r");
  EXPECT_EQ(prompt_number(t.console, "Amount", false), 42_s);
  EXPECT_EQ(t.screen.trimmed_row(0), "Amount42");
  EXPECT_EQ(t.screen.cursor_row(), 1);
}

// Hands over one key per wait and notes the cursor the display shows while it waits.
class WatchedKeys final : public KeyPort {
 public:
  WatchedKeys(std::vector<Key> keys, const testing::RecordingDisplay& display)
      : keys_(std::move(keys)), display_(display) {}
  bool collect(KeyQueue& queue, bool wait) override {
    if (!wait) return true;
    if (next_ == keys_.size()) return false;
    shapes.push_back(display_.cursor);
    queue.push(keys_[next_++]);
    return true;
  }
  std::vector<CursorShape> shapes;

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  const testing::RecordingDisplay& display_;
};

TEST(ReadLine, ShowsTheCursorOfTheModeOnlyWhileWaiting) {
  Screen screen;
  testing::RecordingDisplay display(true);
  testing::CapturePrinter printer;
  WatchedKeys keys(
      {Key::character('a'), Key::insert(), Key::character('b'), Key::left(), Key::enter()},
      display);
  Console console(screen, keys, display, printer);
  EXPECT_EQ(read_line(console), "ab");
  using enum CursorShape;
  EXPECT_EQ(keys.shapes, (std::vector<CursorShape>{kNormal, kNormal, kInsert, kInsert, kNormal}));
  EXPECT_EQ(display.cursor, kHidden);
}

TEST(StreamMode, WritesTheFinishedLineOnceThroughTheCharacterWriter) {
  TestConsole t(false);
  const std::string prompt(75, 'p');
  t.keys.type("abcdefgh");
  t.keys.type(Key::backspace());
  t.keys.type(Key::left());
  t.keys.type(Key::character(127));
  t.keys.type(Key::character(1));  // a control character without a function of its own
  t.keys.type("\r");
  EXPECT_EQ(prompt_text(t.console, prompt, false), "abcdef\x01");
  // The line wraps at column 80 like any output; the prompt's line end follows.
  EXPECT_EQ(t.stream.text, prompt + "abcde\nf\x01\n");
  EXPECT_EQ(t.display.bells, 0);
}

TEST(StreamMode, ChangesNothingWhileTheLineIsEdited) {
  TestConsole t(false);
  write_text(t.console.screen_target(), "Name", false);
  t.keys.type("Smith");
  t.keys.type(Key::left());
  // End of input in the middle of the line drops it: only the end of the run's line end.
  EXPECT_TRUE(t.run([&] { read_line(t.console); }));
  EXPECT_EQ(t.stream.text, "Name\n");
  EXPECT_EQ(t.screen.trimmed_row(0), "Name");
}

TEST(Break, EndsTheRunAfterTheLineAndBreakLines) {
  for (const bool echoes : {false, true}) {
    TestConsole t(echoes);
    t.keys.type("ab");
    t.keys.type(Key::left());
    t.keys.type(Key::character(kBreakCode));
    t.keys.type("never read\r");
    EXPECT_TRUE(t.run([&] { prompt_text(t.console, "Name", false); }));
    EXPECT_EQ(t.stream.text, echoes ? "Name\n*Break*\n\n" : "Nameab\n*Break*\n\n");
    EXPECT_EQ(t.rows()[0], "Nameab");
    EXPECT_EQ(t.rows()[1], "*Break*");
    EXPECT_EQ(t.screen.cursor_row(), 3);
  }
}

TEST(Break, APendingBreakEndsTheLineBeforeTheKeysTypedAhead) {
  TestConsole t(false);
  t.keys.type("12\r");
  t.keys.press_break();
  EXPECT_TRUE(t.run([&] { prompt_number(t.console, "Rate", false); }));
  EXPECT_EQ(t.stream.text, "Rate\n*Break*\n\n");
}

}  // namespace
}  // namespace lendscan
