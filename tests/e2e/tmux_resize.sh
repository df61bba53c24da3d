#!/usr/bin/env bash
# A window too small for the screen shows a notice, the program goes on meanwhile, and once the
# window is large enough again the whole screen is there as the program has it.
set -u
source "$(dirname "$0")/lib/tmux.sh"

tmux_start_program 80 25
tmux_reach_menu
menu_rows >"$WORK/menu"
tmux_wait_screen "$WORK/menu"

t resize-window -x 60 -y 20
tmux_wait_for "LENDSCAN needs a window of 80 columns and 25 rows"
t send-keys x  # taken while the screen cannot be shown
t resize-window -x 79 -y 30
tmux_wait_for "LENDSCAN needs a window of 80 columns and 25 rows"
# The notice is wrapped between words to the window, down to 20 columns and 5 rows.
notices=(
  "40x10|LENDSCAN needs a window of 80 columns|and 25 rows: please make this one|larger."
  "30x10|LENDSCAN needs a window of 80|columns and 25 rows: please|make this one larger."
  "20x5|LENDSCAN needs a|window of 80 columns|and 25 rows: please|make this one|larger."
)
for notice in "${notices[@]}"; do
  size=${notice%%|*}
  tr '|' '\n' <<<"${notice#*|}" >"$WORK/notice"
  t resize-window -x "${size%x*}" -y "${size#*x}"
  tmux_wait_screen "$WORK/notice"
done
t resize-window -x 80 -y 25
{ menu_rows; printf '%s\n' "" "" "" "***CAUTION***" "" "Are you sure that you want to EXIT program? (Y/N)"; } >"$WORK/caution"
tmux_wait_screen "$WORK/caution"

# Larger than needed: the screen stays at the top left.
t resize-window -x 100 -y 30
tmux_wait_screen "$WORK/caution"
t send-keys y
tmux_wait_died
[ "$STATUS" = 0 ] || fail "the program did not end normally"
