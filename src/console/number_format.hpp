#pragma once
// The plain number form: how a value is shown where no picture template lays it out.

#include <string>

#include "console/output_target.hpp"
#include "console/single.hpp"

namespace lendscan {

inline constexpr int kPlainDigits = 7;

// The plain number form without its trailing blank: " 60", "-3.5", " 1E+07".
std::string format_plain(Single value);
// The plain form and one blank, kept whole on one line.
void write_number(OutputTarget& target, Single value, bool ends_line);

}  // namespace lendscan
