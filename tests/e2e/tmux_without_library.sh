#!/usr/bin/env bash
# The terminal library is loaded only on a terminal: the binary does not link it and a session in
# a pipe never loads it. On a terminal where it cannot be loaded the program says so and runs
# as on a stream, rather than not at all.
set -u
source "$(dirname "$0")/lib/tmux.sh"

if ldd "$LENDSCAN" | grep -q 'libncurses\|libtinfo'; then
  fail "the binary links the terminal library: every start pays for it"
fi
loaded=$(printf 'xy' | LD_DEBUG=libs "$LENDSCAN" 2>&1 >/dev/null | grep -c 'calling init:.*libncurses')
[ "$loaded" -eq 0 ] || fail "a session in a pipe loads the terminal library"

# A library of the right name that has none of the functions: found first on the library path.
command -v cc >/dev/null || exit 77
printf 'int lendscan_nothing;\n' >"$WORK/empty.c"
cc -shared -fPIC -o "$WORK/libncursesw.so.6" "$WORK/empty.c" || fail "cannot build the empty library"

tmux_start_shell 80 25
tmux_run "LD_LIBRARY_PATH=$WORK $LENDSCAN; echo status=\$?"
tmux_wait_for "lendscan: the terminal library cannot be loaded ("
pane | grep -qF 'undefined symbol' || fail "the notice does not say what is missing"
tmux_wait_for "Enter AMORTIZATION PERIOD (length) of loan in years?"
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "full-screen mode without the terminal library"
tmux_type 30
t send-keys Enter
tmux_wait_for "Enter LOAN PRINCIPAL  $"
t send-keys C-d  # the end of input ends the run as the exit does
tmux_wait_for "status=0"
