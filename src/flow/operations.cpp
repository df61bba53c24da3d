// What each first-pass step and menu option runs.
#include "flow/operations.hpp"

#include "report/report_layout.hpp"
#include "report/report_runs.hpp"

namespace lendscan {

const Operations& attached_operations() {
  static const Operations operations{
      .dialogs =
          {
              nullptr,  // A: enter_period
              nullptr,  // B: enter_principal
              nullptr,  // C: enter_rates
              nullptr,  // D: enter_tax
              nullptr,  // E: enter_points
              nullptr,  // F: enter_direct_costs
              nullptr,  // G: enter_inflation
          },
      .prepare_report_strings = prepare_report_strings,
      .show_settings = nullptr,
      .run_printer_report = run_printer_report,
      .run_screen_report = run_screen_report,
  };
  return operations;
}

}  // namespace lendscan
