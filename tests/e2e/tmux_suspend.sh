#!/usr/bin/env bash
# Ctrl-Z gives the terminal back to the shell in its own modes; fg brings the screen back as it
# was, and the program goes on where it stood.
set -u
source "$(dirname "$0")/lib/tmux.sh"

tmux_start_shell 80 25
tmux_run "$LENDSCAN"
tmux_reach_menu
t send-keys x
{ menu_rows; printf '%s\n' "" "" "" "***CAUTION***" "" "Are you sure that you want to EXIT program? (Y/N)"; } >"$WORK/caution"
tmux_wait_screen "$WORK/caution"

t send-keys C-z
tmux_wait_for "Stopped"
tmux_check_terminal_restored

tmux_run "fg; echo status=\$?"
tmux_wait_screen "$WORK/caution"
[ "$(pane_format '#{alternate_on}')" = 1 ] || fail "full-screen mode did not come back"
# The program's own modes came back too: Ctrl-\ is a key again, not the quit character.
stty -F "$(pane_format '#{pane_tty}')" -a | grep -qF 'quit = <undef>;' || fail "quit is on again"
t send-keys n
menu_rows >"$WORK/menu"
tmux_wait_screen "$WORK/menu"
t send-keys x y
tmux_wait_for "status=0"
tmux_check_terminal_restored
