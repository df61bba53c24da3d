#!/usr/bin/env bash
# A terminal that cannot place the cursor (TERM=dumb) still gets the program: as a stream of
# lines, not a blank full screen.
set -u
source "$(dirname "$0")/lib/tmux.sh"

tmux_start_shell 80 25
tmux_run "TERM=dumb $LENDSCAN; echo status=\$?"
tmux_wait_for "LENDSCAN . . . A MORTGAGE COST ANALYSIS TOOL"
tmux_wait_for "Enter AMORTIZATION PERIOD (length) of loan in years?"
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "a dumb terminal was put into full-screen mode"
t send-keys C-d  # the end of input ends the run as the exit does
tmux_wait_for "status=0"
