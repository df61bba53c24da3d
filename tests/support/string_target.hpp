#pragma once
// An output target into a string, for reading a statement's text back whole.

#include "console/output_target.hpp"

namespace lendscan::testing {

using lendscan::StringTarget;

}  // namespace lendscan::testing
