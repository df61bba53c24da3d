#!/usr/bin/env bash
# A fault of the program itself on the terminal (std::bad_alloc, every allocation failing once
# the first key is read): the terminal is back in the shell's modes, one line on standard error
# names the fault, and the status is 70.
set -u
source "$(dirname "$0")/lib/tmux.sh"
# The sanitizers' allocator must come first among the libraries: no allocator of our own then.
grep -q __asan_init "$LENDSCAN" && exit 77
command -v cc >/dev/null || exit 77
cc -shared -fPIC -O1 -o "$WORK/fail_alloc.so" "$(dirname "$0")/lib/fail_alloc.c" ||
  fail "the allocator did not build"

tmux_start_shell 80 25
tmux_run "LD_PRELOAD=$WORK/fail_alloc.so $LENDSCAN; echo status=\$?"
tmux_wait_for "years?"
tmux_type "30.000000000000000000000"  # too long an answer to be kept without an allocation
t send-keys Enter
tmux_wait_for "status=70"
tmux_check_terminal_restored
pane | grep -qxF "lendscan: internal error: std::bad_alloc" || fail "no internal error line"
