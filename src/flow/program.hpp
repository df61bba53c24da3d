#pragma once
// The program's entry point and its one control loop: the banner, the first pass through the
// dialogs, the main menu and the exit confirmation.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "flow/operations.hpp"
#include "inputs/loan_inputs.hpp"

namespace lendscan {

// Where a run begins after the banner, and who hears of the inputs as they change.
struct ProgramStart {
  // Given: the main menu follows the banner at once, with these inputs and this title, and the
  // first pass is left out.
  std::optional<LoanInputs> inputs;
  std::string report_title;
  // Called after the first pass and after each change made from the menu (a dialog, a new
  // printer title), with the inputs and the title as they stand then.
  std::function<void(const LoanInputs& inputs, std::string_view report_title)> on_change;
};

// The whole run, from the banner to the end; returns the exit status.
int run_program(Console& console, const ProgramStart& start = {},
                const Operations& operations = attached_operations());

// Clears the screen and writes the banner.
void show_banner(Console& console);

// The program's version, as --version and the banner show it: "1.0.0".
std::string_view program_version();

// The two credit lines of the banner.
extern const std::string_view kCreditLine1;
inline constexpr std::string_view kCreditLine2 = "Revision 1, of 22 December 2026";

}  // namespace lendscan
