#pragma once
// The fuzzers' one way to report a broken property: say which, and abort, so that libFuzzer
// and the replay both stop at the input that broke it.

namespace lendscan::testing {

// Aborts with "property failed: `what`" on standard error unless `property` holds.
void check(bool property, const char* what);

}  // namespace lendscan::testing
