#pragma once
// The operations that the first pass and the main menu run. Each room attaches its own in
// operations.cpp; a step whose operation is not attached does nothing.

#include <array>

#include "flow/session.hpp"

namespace lendscan {

using Operation = void (*)(Session&);

struct Operations {
  std::array<Operation, 7>
      dialogs{};  // A to G: period, principal, rates, tax, points, costs, inflation
  Operation prepare_report_strings = nullptr;
  Operation show_settings = nullptr;
  Operation run_printer_report = nullptr;
  Operation run_screen_report = nullptr;
};

// The program's own operations.
const Operations& attached_operations();

}  // namespace lendscan
