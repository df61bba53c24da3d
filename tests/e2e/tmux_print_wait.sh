#!/usr/bin/env bash
# A printer run on the terminal whose print server never answers: "You should be getting output
# now" is on the screen while the program waits for the server, before the failure line, which
# a storm of resizes does not delay; then the failure, the pause and the menu, with the program
# still running normally.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/cups.sh"
cups_require
# cups.sh owns the EXIT trap: the tmux server and its directory go with the rest.
# shellcheck disable=SC2016 # expanded at exit
cups_at_exit 't kill-server >/dev/null 2>&1; rm -rf "$WORK"'

cups_own_server || exit 1
cups_at_exit cups_server_thaw # a frozen server could not be stopped
cups_server_freeze

OUTPUT_LINE="You should be getting output now"
FAILURE_LINE="Device Timeout at address 0E01:0001"

tmux_start_program 80 25
tmux_reach_menu
t send-keys p
tmux_wait_for "(No commas, 40 characters max)--->"
t send-keys Enter
# While the server keeps the program waiting, the output line is there and the failure is not.
tmux_wait_for "$OUTPUT_LINE"
shown=${EPOCHREALTIME/./}
pane | grep -qF "Device " && fail "the output line came only with the failure"
# A storm of resizes meanwhile does not stretch the wait: the failure comes within 5 s of the
# first byte for the printer, which follows the output line.
size=81
until pane | grep -qF "$FAILURE_LINE"; do
  [ $((${EPOCHREALTIME/./} - shown)) -lt 10000000 ] || fail "no failure 10 s after the output line"
  t resize-window -x "$size" -y 25
  size=$((161 - size))
done
waited=$(((${EPOCHREALTIME/./} - shown) / 1000))
[ "$waited" -le 5000 ] || fail "the failure came $waited ms after the output line, in a storm of resizes"
t resize-window -x 80 -y 25
# The failure report follows the output line, then the pause.
printf '%s\n' "$OUTPUT_LINE" "" "$FAILURE_LINE" "" "Hit any key to continue" >"$WORK/report"
tmux_wait_bottom "$WORK/report"
t send-keys Space
menu_rows >"$WORK/menu"
tmux_wait_screen "$WORK/menu"
t send-keys x y
tmux_wait_died
[ "$STATUS" = 0 ] || fail "the run ended with status $STATUS"
