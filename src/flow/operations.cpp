// What each first-pass step and menu option runs.
#include "flow/operations.hpp"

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
      .prepare_report_strings = nullptr,
      .show_settings = nullptr,
      .run_printer_report = nullptr,
      .run_screen_report = nullptr,
  };
  return operations;
}

}  // namespace lendscan
