#!/usr/bin/env bash
# Started in a terminal of 40 to 79 columns, the screen is 40 columns wide: lines wrap at 40 and
# the 24-row text area scrolls as 40 columns make it.
set -u
source "$(dirname "$0")/lib/tmux.sh"

tmux_start_program 50 25
tmux_reach_menu
# The menu's lines cut into rows of 40; a line of exactly 40 leaves an empty row behind it. The
# cursor's row follows the last line, and the area shows the last 24 rows.
{
  menu_rows
  echo ""
} | fold_rows 40 | tail -n 24 >"$WORK/menu40"
tmux_wait_screen "$WORK/menu40"

# Nothing is drawn past column 40.
pane | awk 'length($0) > 40 { exit 1 }' || fail "a row is longer than 40 columns"
t send-keys x y
tmux_wait_died
[ "$STATUS" = 0 ] || fail "the program ended with status $STATUS"
