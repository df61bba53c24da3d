#pragma once
// The printer: the system print service's default destination.

#include <memory>

#include "console/printer_port.hpp"

namespace lendscan {

std::unique_ptr<PrinterPort> make_print_service();

}  // namespace lendscan
