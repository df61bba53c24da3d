#pragma once
// The two front ends. Each sets up its screen, keys and display, runs the program on them and
// returns the exit status.

#include "console/printer_port.hpp"

namespace lendscan {

// Standard input or output is not a terminal: bytes in, the screen's characters out.
int run_stream_mode(int in_fd, int out_fd, PrinterPort& printer);

// Both are terminals: the full-screen front end.
int run_terminal_mode(PrinterPort& printer);

}  // namespace lendscan
