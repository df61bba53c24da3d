#pragma once
// The comparison as a person reads it: a table of the cumulative net costs, year by year, side by
// side, then the sentences that say which costs less and from which year on.

#include <string>

#include "exports/comparison.hpp"

namespace lendscan {

// The table (80 columns for up to three scenarios, 24 more for a fourth), an empty line, and one
// sentence a line: the least in total first, then every pair. Lines end in "\n".
std::string comparison_table(const Comparison& comparison);

}  // namespace lendscan
