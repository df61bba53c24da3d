#pragma once
// Loans for the report tests.

#include "inputs/loan_inputs.hpp"

namespace lendscan::testing {

// A loan with the same rate in every year and nothing else.
inline LoanInputs plain_loan(int years, Single principal, Single rate) {
  LoanInputs in;
  set_period(in, Single(years));
  in.principal = principal;
  in.rate_pct.fill(rate);
  return in;
}

}  // namespace lendscan::testing
