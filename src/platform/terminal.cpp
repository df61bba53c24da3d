// The terminal front end. Until it is built, a terminal run uses the stream front end.
#include <unistd.h>

#include "platform/front_ends.hpp"

namespace lendscan {

int run_terminal_mode(PrinterPort& printer) {
  return run_stream_mode(STDIN_FILENO, STDOUT_FILENO, printer);
}

}  // namespace lendscan
