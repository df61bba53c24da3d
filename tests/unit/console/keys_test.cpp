// Single keys: upper-casing, keys without a character, the pending break and type-ahead.
#include <gtest/gtest.h>

#include <cstdint>

#include "console/keys.hpp"
#include "support/test_console.hpp"

namespace lendscan {
namespace {

using testing::TestConsole;

// The neighbours sit one code outside each range: '`' is 96 and '{' is 123 around a to z, '@' is
// 64 and '[' is 91 around A to Z, so a bound that is off by one fails here. 225 is 'a' plus 128,
// which catches a test that ignores the top bit.
TEST(WaitKey, UpcasesTheLettersAToZAndNoOtherCharacter) {
  struct Case {
    std::uint8_t typed;
    std::uint8_t read;
  };
  const Case cases[] = {
      {'a', 'A'}, {'m', 'M'}, {'z', 'Z'}, {'A', 'A'}, {'Z', 'Z'},  // the letters
      {'`', '`'}, {'{', '{'}, {'@', '@'}, {'[', '['}, {'1', '1'},  // their neighbours
      {130, 130}, {160, 160}, {225, 225}, {255, 255},              // accented letters stay
  };
  for (const Case& c : cases) {
    // A fresh console for each case, so no key left in a queue can answer the next one.
    TestConsole t;
    t.keys.type(Key::character(c.typed));
    EXPECT_EQ(t.console.wait_key(), c.read) << static_cast<int>(c.typed);
  }
}

TEST(WaitKey, UpcasesAndGivesZeroForKeysWithoutACharacter) {
  TestConsole t;
  t.keys.type("aA");
  // Each key without a character uses up one wait and reads as 0; it is not skipped.
  t.keys.type(Key::left());
  t.keys.type(Key::named(KeyName::kFunction));
  t.keys.type(Key::character(3));
  t.keys.type(Key::character(130));
  EXPECT_EQ(t.console.wait_key(), 'A');
  EXPECT_EQ(t.console.wait_key(), 'A');
  EXPECT_EQ(t.console.wait_key(), 0);
  EXPECT_EQ(t.console.wait_key(), 0);
  EXPECT_EQ(t.console.wait_key(), 3);
  EXPECT_EQ(t.console.wait_key(), 130);
}

TEST(WaitKey, ThePendingBreakComesBeforeTypeAheadWhichKeepsItsOrder) {
  TestConsole t;
  t.keys.type("xy");
  EXPECT_EQ(t.console.wait_key(), 'X');  // "y" is now typed ahead in the queue
  write_line(t.console.screen_target(), "output meanwhile");
  // "y" was queued before this break, yet the break is read first.
  t.keys.press_break();
  t.keys.type("z");
  EXPECT_EQ(t.console.wait_key(), kBreakCode);
  EXPECT_EQ(t.console.wait_key(), 'Y');
  EXPECT_EQ(t.console.wait_key(), 'Z');
}

TEST(WaitKey, EndOfInputEndsTheRunWithOneLineEnd) {
  TestConsole t;
  write_text(t.console.screen_target(), "menu", false);
  // With nothing scripted, collect returns false and the wait throws EndOfRun, which run turns
  // into true.
  EXPECT_TRUE(t.run([&] { t.console.wait_key(); }));
  EXPECT_EQ(t.stream.text, "menu\n");
}

TEST(WaitKeyAmong, IgnoresEveryOtherKeyAndKeysWithoutACharacter) {
  TestConsole t;
  t.keys.type(Key::left());
  t.keys.type("xq y n");
  EXPECT_EQ(t.console.wait_key_among("YN"), 'Y');  // lower case counts as its capital
  EXPECT_EQ(t.console.wait_key(), ' ');            // the keys after it stay typed ahead
  EXPECT_EQ(t.console.wait_key_among("YN"), 'N');
  EXPECT_TRUE(t.run([&] { t.console.wait_key_among("YN"); }));
  // Only the end of input wrote anything: neither ignored nor accepted keys are echoed.
  EXPECT_EQ(t.stream.text, "\n");
}

TEST(PauseForKey, WritesAnEmptyLineAndTheMessageAndTakesAnyKey) {
  TestConsole t;
  t.keys.type(Key::named(KeyName::kFunction));
  t.keys.type("n");
  t.console.pause_for_key();
  EXPECT_EQ(t.stream.text, "\nHit any key to continue\n");
  // The pause took the function key alone, leaving "n" queued.
  EXPECT_EQ(t.console.wait_key(), 'N');
}

TEST(FailureReport, StandsBetweenEmptyRows) {
  TestConsole t;
  write_line(t.console.screen_target(), "Please wait...");
  t.console.report_failure(RunFailure(FailureKind::kDivisionByZero, {home::kCostModel, 2}));
  EXPECT_EQ(t.stream.text, "Please wait...\n\nDivision by zero at address 0C01:0002\n\n");
}

}  // namespace
}  // namespace lendscan
