// The property check of the fuzzers.
#include "support/check.hpp"

#include <cstdio>
#include <cstdlib>

namespace lendscan::testing {

void check(bool property, const char* what) {
  if (property) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

}  // namespace lendscan::testing
