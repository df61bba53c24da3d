#!/usr/bin/env bash
# A line of 300 characters pasted at a prompt: the line keeps the first 255, the rest is refused
# with the bell, and Enter takes the 255 as they stand on the screen.
set -u
source "$(dirname "$0")/lib/tmux.sh"
# The printer run this ends in must not reach any printer.
export CUPS_SERVER=$WORK/no-print-server.sock

PROMPT="(No commas, 40 characters max)--->"
pasted=$(python3 -c 'print("".join(chr(65 + i % 26) for i in range(300)), end="")')
kept=${pasted:0:255}

tmux_start_program 80 25
tmux_reach_menu
t send-keys p
tmux_wait_for "$PROMPT"
[ "$(pane_format '#{window_bell_flag}')" = 0 ] || fail "the bell rang before the paste"
t set-buffer -- "$pasted"
t paste-buffer
# The title prompt and the 255 characters kept, over four rows.
{
  echo "Enter Optional TITLE"
  echo "$PROMPT$kept" | fold_rows 80
} | without_trailing_empty_rows >"$WORK/pasted"
tmux_wait_bottom "$WORK/pasted"
[ "$(pane_format '#{window_bell_flag}')" = 1 ] || fail "the characters past 255 did not ring the bell"

# Enter takes the line as shown: too long for a title, which is asked again.
t send-keys Enter
{
  cat "$WORK/pasted"
  printf '%s\n' "Too long, Re-enter" "Enter Optional TITLE" "$PROMPT"
} >"$WORK/entered"
tmux_wait_bottom "$WORK/entered"

# An empty title; the printer is not there; back at the menu.
t send-keys Enter
tmux_wait_for "Hit any key to continue"
t send-keys Space
tmux_wait_for "$MENU_END"
t send-keys x y
tmux_wait_died
[ "$STATUS" = 0 ] || fail "the run ended with status $STATUS"
