#!/usr/bin/env bash
# A signal that ends the run puts the terminal back (modes, normal screen, keypad, cursor) and
# ends the process by that signal, so that the shell sees it: every signal whose default action
# ends a process, and also while Ctrl-S holds the terminal's output, where the restore must not
# wait for an output that never comes.
set -u
source "$(dirname "$0")/lib/tmux.sh"

# kill_and_expect SIGNAL: sends SIGNAL to the program in the pane; until the shell reports it
# ended by SIGNAL, then the terminal is checked and used.
kill_and_expect() {
  local number program
  number=$(kill -l "$1")
  program=$(pane_child)
  [ -n "$program" ] || fail "no program runs in the pane"
  kill "-$1" "$program"
  tmux_wait_for "status=$((128 + number))"
  tmux_check_terminal_restored
  tmux_run "clear; echo after-$1"
  tmux_wait_for "after-$1"
}

tmux_start_shell 80 25
tmux_run "ulimit -c 0"
# The first signal at the menu, the others at the first prompt (full screen all the same).
tmux_run "$LENDSCAN; echo status=\$?"
tmux_reach_menu
kill_and_expect TERM
for signal in HUP QUIT SEGV ABRT USR1 USR2 ALRM PIPE XCPU XFSZ VTALRM PROF SYS RTMIN RTMAX; do
  tmux_run "$LENDSCAN; echo status=\$?"
  tmux_wait_for "years?"
  kill_and_expect "$signal"
done

# During a screen report held by Ctrl-S: the program ends within a second of the signal.
for signal in TERM HUP; do
  tmux_run "$LENDSCAN; echo status=\$?"
  tmux_reach_menu
  t send-keys s
  tmux_wait_for "Output ready"
  t send-keys C-s Enter
  started=$(date +%s%N)
  kill_and_expect "$signal"
  took=$((($(date +%s%N) - started) / 1000000))
  [ "$took" -lt 1000 ] || fail "after $signal under Ctrl-S the program took $took ms to end"
done
