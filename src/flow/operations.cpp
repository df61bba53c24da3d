// What each first-pass step and menu option runs.
#include "flow/operations.hpp"

#include "inputs/dialogs.hpp"
#include "inputs/settings_viewer.hpp"
#include "report/report_layout.hpp"
#include "report/report_runs.hpp"

namespace lendscan {

// Gives the flow one table of functions, each handing the parts of a Session it needs to a dialog,
// viewer or report. The dialogs are found by position, so their order must stay that of A to G in
// the header.
const Operations& attached_operations() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The lambdas capture nothing, which is what lets them convert to plain function
  // pointers.
  static const Operations operations{
      .dialogs =
          {
              [](Session& s) { enter_period(s.console, s.inputs); },
              [](Session& s) { enter_principal(s.console, s.inputs); },
              [](Session& s) { enter_rates(s.console, s.inputs); },
              [](Session& s) { enter_tax(s.console, s.inputs); },
              [](Session& s) { enter_points(s.console, s.inputs); },
              [](Session& s) { enter_direct_costs(s.console, s.inputs); },
              [](Session& s) { enter_inflation(s.console, s.inputs); },
          },
      .prepare_report_strings = [](Session&) { prepare_report_strings(); },
      .show_settings = [](Session& s) { show_settings(s.console, s.inputs); },
      .run_printer_report =
          [](Session& s) { run_printer_report(s.console, s.inputs, s.series, s.report_title); },
      .run_screen_report = [](Session& s) { run_screen_report(s.console, s.inputs, s.series); },
  };
  return operations;
}

}  // namespace lendscan
