// Failures: their texts, the location format, and the sites that name where they arose.
#include "console/run_failure.hpp"

#include <gtest/gtest.h>

#include "console/single.hpp"

namespace lendscan {
namespace {

// What the user reads for each failure, in its failure line.
TEST(FailureText, EachFailureShowsItsOwnText) {
  const struct {
    FailureKind kind;
    const char* line;
  } table[] = {
      {FailureKind::kIllegalFunctionCall, "Illegal function call at address 0A01:0001"},
      {FailureKind::kOverflow, "Overflow at address 0A01:0001"},
      {FailureKind::kDivisionByZero, "Division by zero at address 0A01:0001"},
      {FailureKind::kDeviceTimeout, "Device Timeout at address 0A01:0001"},
      {FailureKind::kDeviceFault, "Device Fault at address 0A01:0001"},
      {FailureKind::kOutOfPaper, "Out of Paper at address 0A01:0001"},
      {FailureKind::kDeviceUnavailable, "Device Unavailable at address 0A01:0001"},
  };
  for (const auto& row : table) {
    // The location is the same in each row, so what varies is the failure's text and nothing else.
    const RunFailure failure(row.kind, Location{home::kTextAnswer, 1});
    EXPECT_EQ(failure.line(), row.line);
  }
}

TEST(FormatLocation, IsTwoGroupsOfFourUpperCaseHexDigits) {
  // Short numbers are padded on the left: 2 prints as 0002 and 0xEF as 00EF.
  EXPECT_EQ(format_location({home::kCostModel, 2}), "0C01:0002");
  EXPECT_EQ(format_location({0xABCD, 0x00EF}), "ABCD:00EF");
  EXPECT_EQ(format_location({0, 0}), "0000:0000");
  EXPECT_EQ(format_location({0xFFFF, 0xFFFF}), "FFFF:FFFF");
}

TEST(FailureSite, AnOperationFailingInsideNamesTheInnermostSite) {
  const auto location_of_failed_division = [] {
    try {
      (void)(1_s / 0_s);
    } catch (const RunFailure& failure) {
      return failure.location();
    }
    // Reached only if the division raises nothing. FFFF:FFFF matches none of the locations
    // expected below, so a missing failure cannot pass as a right answer.
    return Location{0xFFFF, 0xFFFF};
  };
  // With no site alive the failure still gets a location, the default of kUnplaced and 0.
  EXPECT_EQ(location_of_failed_division(), (Location{home::kUnplaced, 0}));
  {
    const FailureSite outer(home::kReportTotals, 1);
    {
      const FailureSite inner(home::kCostModel, 13);
      EXPECT_EQ(location_of_failed_division(), (Location{home::kCostModel, 13}));
    }
    // The inner site ended with its block and the outer one is in force again: leaving a site
    // restores the one before it instead of clearing the location.
    EXPECT_EQ(location_of_failed_division(), (Location{home::kReportTotals, 1}));
  }
  // A site must not outlast its block, or later failures would name a stale location.
  EXPECT_EQ(FailureSite::current(), (Location{home::kUnplaced, 0}));
}

TEST(RunFailureLine, IsTheTextThenAtAddressThenTheLocation) {
  EXPECT_EQ(RunFailure(FailureKind::kDivisionByZero, {home::kCostModel, 2}).line(),
            "Division by zero at address 0C01:0002");
  EXPECT_EQ(RunFailure(FailureKind::kOutOfPaper, {home::kPrinter, 0x1F}).line(),
            "Out of Paper at address 0E01:001F");
}

}  // namespace
}  // namespace lendscan
