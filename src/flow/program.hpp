#pragma once
// The program's entry point and its one control loop: the banner, the first pass through the
// dialogs, the main menu and the exit confirmation.

#include "console/console.hpp"
#include "flow/operations.hpp"

namespace lendscan {

// The whole run, from the banner to the end; returns the exit status.
int run_program(Console& console, const Operations& operations = attached_operations());

// Clears the screen and writes the banner.
void show_banner(Console& console);

// The two credit lines of the banner.
inline constexpr const char* kCreditLine1 =
    "LENDSCAN version " LENDSCAN_VERSION ", by the LENDSCAN developers";
inline constexpr const char* kCreditLine2 = "Revision 1, of 22 December 2026";

}  // namespace lendscan
