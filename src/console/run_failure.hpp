#pragma once
// The failures that arithmetic and the printer can raise, and the place each was raised at.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace lendscan {

enum class FailureKind : std::uint8_t {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kDivisionByZero = 11,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kDeviceUnavailable = 68,
};

// The text the user sees for a failure: "Overflow", "Division by zero", ...
std::string_view failure_text(FailureKind kind);

// Where a failing operation was requested: `home` names the piece of the program (below), `step`
// the step within it. Shown as "XXXX:XXXX" in upper-case hexadecimal.
struct Location {
  std::uint16_t home = 0;
  std::uint16_t step = 0;
  friend bool operator==(Location, Location) = default;
};

// The homes of the location scheme. The numbers are stable: a user may quote them.
namespace home {
inline constexpr std::uint16_t kUnplaced = 0x0000;    // an operation outside any named place
inline constexpr std::uint16_t kTextAnswer = 0x0A01;  // a number read from a text answer
inline constexpr std::uint16_t kFormatting = 0x0B01;  // number formatting and picture templates
inline constexpr std::uint16_t kCostModel = 0x0C01;  // the yearly cost computation; step = its step
inline constexpr std::uint16_t kReportTotals = 0x0D01;  // the report's column totals
inline constexpr std::uint16_t kPrinter = 0x0E01;       // a character handed to the printer
}  // namespace home

// "0C01:0002"
std::string format_location(Location where);

namespace failure_detail {
// The innermost open FailureSite's location; set and restored only by FailureSite.
inline thread_local Location current_site{home::kUnplaced, 0};
}  // namespace failure_detail

// Marks the place the operations inside its scope are requested from. Scopes nest; the innermost
// one names the place. Arithmetic reads it only when it raises a failure. Inline: the cost model
// opens one for every step.
class FailureSite {
 public:
  explicit FailureSite(Location where) noexcept
      : home_(where.home), previous_(failure_detail::current_site) {
    failure_detail::current_site = where;
  }
  FailureSite(std::uint16_t home, std::uint16_t step) noexcept
      : FailureSite(Location{home, step}) {}
  ~FailureSite() { failure_detail::current_site = previous_; }
  FailureSite(const FailureSite&) = delete;
  FailureSite& operator=(const FailureSite&) = delete;

  // Moves this site, which must be the innermost one, on to another step of its home: cheaper
  // than a new scope for each of many short steps.
  void move_to(std::uint16_t step) noexcept { failure_detail::current_site = {home_, step}; }

  // The innermost open site, or {kUnplaced, 0}.
  static Location current() noexcept { return failure_detail::current_site; }

 private:
  std::uint16_t home_;
  Location previous_;
};

// One failure: what went wrong and where. Thrown by the operation that fails; nothing it would
// have stored is stored.
class RunFailure : public std::exception {
 public:
  RunFailure(FailureKind kind, Location where) noexcept : kind_(kind), where_(where) {}
  // At the innermost open FailureSite.
  explicit RunFailure(FailureKind kind) noexcept : RunFailure(kind, FailureSite::current()) {}

  FailureKind kind() const noexcept { return kind_; }
  Location location() const noexcept { return where_; }
  const char* what() const noexcept override;

  // The failure line without its line ends: "Division by zero at address 0C01:0002".
  std::string line() const;

 private:
  FailureKind kind_;
  Location where_;
};

}  // namespace lendscan
