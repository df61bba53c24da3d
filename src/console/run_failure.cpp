// Failure texts and the location format.
#include "console/run_failure.hpp"

#include <cstdio>

namespace lendscan {

// Turns a failure into what the user reads: line() joins the text of the kind with the formatted
// location, while what() gives the text alone. A value without a case here falls through to
// "Unknown failure".
std::string_view failure_text(FailureKind kind) {
  switch (kind) {
    case FailureKind::kIllegalFunctionCall:
      return "Illegal function call";
    case FailureKind::kOverflow:
      return "Overflow";
    case FailureKind::kDivisionByZero:
      return "Division by zero";
    case FailureKind::kDeviceTimeout:
      return "Device Timeout";
    case FailureKind::kDeviceFault:
      return "Device Fault";
    case FailureKind::kOutOfPaper:
      return "Out of Paper";
    case FailureKind::kDeviceUnavailable:
      return "Device Unavailable";
  }
  return "Unknown failure";
}

std::string format_location(Location where) {
  // Two 16-bit values give at most four hexadecimal digits each, so nine characters and the
  // closing null fill this exactly.
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(where.home),
                static_cast<unsigned>(where.step));
  return text;
}

const char* RunFailure::what() const noexcept {
  // what() needs a null-terminated string; data() provides one because failure_text returns whole
  // string literals, never part of one.
  return failure_text(kind_).data();
}

std::string RunFailure::line() const {
  std::string text(failure_text(kind_));
  text += " at address ";
  text += format_location(where_);
  return text;
}

}  // namespace lendscan
