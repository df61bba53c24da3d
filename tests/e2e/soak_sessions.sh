#!/usr/bin/env bash
# A short soak of random stream sessions; `scripts/soak.sh LENDSCAN` runs the full 2,000.
# valgrind cannot run a binary built with AddressSanitizer; that build has its own checks.
valgrind_runs=2
grep -q __asan_init "$LENDSCAN" && valgrind_runs=0
exec bash "$LENDSCAN_SOURCE/scripts/soak.sh" "$LENDSCAN" 200 "$valgrind_runs"
