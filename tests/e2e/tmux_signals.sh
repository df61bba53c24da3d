#!/usr/bin/env bash
# A signal that ends the run puts the terminal back (modes, normal screen, keypad, cursor) and
# ends the process by that signal, so that the shell sees it.
set -u
source "$(dirname "$0")/lib/tmux.sh"

for signal in TERM HUP QUIT SEGV; do
  number=$(kill -l "$signal")
  tmux_start_shell 80 25
  tmux_run "ulimit -c 0; $LENDSCAN; echo status=\$?"
  tmux_reach_menu
  program=$(pane_child)
  [ -n "$program" ] || fail "no program runs in the pane"
  kill "-$signal" "$program"
  tmux_wait_for "status=$((128 + number))"
  tmux_check_terminal_restored
  tmux_run "echo after-$signal"
  tmux_wait_for "after-$signal"
  tmux_stop
done
