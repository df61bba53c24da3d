#!/usr/bin/env bash
# A fault of the program itself (here std::bad_alloc, every allocation failing once the first
# keys are read): what was written reaches standard output, one line on standard error names
# the fault, and the status is 70.
set -u
fail() { echo "internal_error: $*" >&2; exit 1; }
# The sanitizers' allocator must come first among the libraries: no allocator of our own then.
grep -q __asan_init "$LENDSCAN" && exit 77
command -v cc >/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cc -shared -fPIC -O1 -o "$work/fail_alloc.so" "$(dirname "$0")/lib/fail_alloc.c" ||
  fail "the allocator did not build"

# An answer too long to be kept without an allocation.
printf '30.000000000000000000000\r' | LD_PRELOAD=$work/fail_alloc.so "$LENDSCAN" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 70 ] || fail "exited $status: $(cat "$work/err")"
[ "$(cat "$work/err")" = "lendscan: internal error: std::bad_alloc" ] || fail "said: $(cat "$work/err")"
grep -q 'Enter AMORTIZATION PERIOD (length) of loan in years?' "$work/out" ||
  fail "the banner and the first prompt did not reach standard output"
exit 0
