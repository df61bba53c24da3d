#pragma once
// The standard descriptors as the program found them at its start.

namespace lendscan {

// Standard input and output; -1 for one that was closed at the start.
struct StandardStreams {
  int input = 0;
  int output = 1;
};

// Opens /dev/null on each of the three standard descriptors that is closed, so that no file or
// connection the program opens later takes its number and receives what was meant for it.
// Returns the input and output to use: -1 for one that was closed, whose first use then fails.
StandardStreams claim_standard_streams();

}  // namespace lendscan
