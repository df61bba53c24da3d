#pragma once
// The reports of a scenario without the dialogs: the screen report's text and the printer job,
// each exactly what the S and P runs produce for the same inputs.

#include <string>
#include <string_view>

#include "console/printer_port.hpp"
#include "inputs/loan_inputs.hpp"

namespace lendscan {

// The lines that the S run writes between its two pauses (the heading, the three tables and the
// totals), as the stream front end writes them: "\n" after each. Throws RunFailure.
std::string screen_report_text(const LoanInputs& inputs);

// The P run's job for these inputs with `title` on the heading line, sent through `port`. A
// failure cancels the job and is thrown on.
void print_scenario_report(PrinterPort& port, const LoanInputs& inputs, std::string_view title);

}  // namespace lendscan
