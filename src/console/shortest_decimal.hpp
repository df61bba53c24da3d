#pragma once
// The shortest decimal text of a value that the number syntax reads back to the same value, in a
// form that is also a number in TOML, JSON and CSV: what saved and exported files hold.

#include <string>

#include "console/single.hpp"

namespace lendscan {

// The fewest significant digits that read back to `value` exactly, the nearest such decimal when
// several do. Plain ("6.5", "250000", "-0.0125") for a first digit from 10^-4 to 10^15, otherwise
// one digit before the point and a signed exponent of at least two digits ("1e-05",
// "1.7014117e+38").
std::string shortest_decimal(Single value);

}  // namespace lendscan
