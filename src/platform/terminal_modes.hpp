#pragma once
// Which typed control characters the terminal itself acts on while the program runs full
// screen: Ctrl-C (the break), Ctrl-Z (suspend) and Ctrl-S / Ctrl-Q (the pause) stay the
// terminal's; every other key reaches the program.

namespace lendscan {

// Turns off the special characters of the terminal `fd` that would act on a key in cbreak mode
// instead of passing it on: quit (Ctrl-\), literal-next (Ctrl-V), discard (Ctrl-O) and, where the
// system has them, delayed suspend and status. False when the terminal's settings cannot be read
// or set.
bool pass_control_keys_through(int fd);

}  // namespace lendscan
