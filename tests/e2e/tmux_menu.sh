#!/usr/bin/env bash
# The terminal end to end: the banner and the menu drawn cell for cell, keys that are no option
# (Ctrl-C among them: only a pending break there) ignored, the exit confirmation, and a normal
# end that leaves the last screen above the shell's prompt, the terminal in the shell's modes.
set -u
source "$(dirname "$0")/lib/tmux.sh"

tmux_start_shell 80 25
tmux_run "$LENDSCAN; echo status=\$?"

# With the first pass attached, its first prompt follows the banner two blank lines below it;
# the banner is the one stream mode writes.
if tmux_wait_either "years?" "$MENU_END"; then
  "$LENDSCAN" </dev/null | tr -d '\f' | head -n 16 | sed 's/ *$//' >"$WORK/banner"
  [ "$(head -n 1 "$WORK/banner")" = "LENDSCAN . . . A MORTGAGE COST ANALYSIS TOOL" ] ||
    fail "stream mode's banner is not the banner"
  tmux_wait_screen "$WORK/banner"
fi
tmux_reach_menu
menu_rows >"$WORK/menu"
tmux_wait_screen "$WORK/menu"
[ "$(pane_format '#{cursor_flag}')" = 0 ] || fail "the cursor shows at the menu"
# Keys one at a time and unechoed, but Ctrl-C stays a signal and Ctrl-S / Ctrl-Q the terminal's
# own pause.
settings=$(stty -F "$(pane_format '#{pane_tty}')" -a)
for mode in -icanon -echo isig ixon; do
  grep -qE "(^|[ ;])$mode( |;|$)" <<<"$settings" || fail "mode $mode is not set while running"
done

# None of these is an option; the X that follows shows that the program took them and is still
# at the menu (Ctrl-C would have ended it, had it been more than a pending break here).
t send-keys q 7 Enter Left F1 End C-c Escape
t send-keys x
{ menu_rows; printf '%s\n' "" "" "" "***CAUTION***" "" "Are you sure that you want to EXIT program? (Y/N)"; } >"$WORK/caution"
tmux_wait_screen "$WORK/caution"

# In the question, X is no answer; N draws the menu afresh.
t send-keys x n
tmux_wait_screen "$WORK/menu"

t send-keys x y
tmux_wait_for "status=0"
# The last screen, the fresh row left by the end of the run, then the shell.
pane | without_trailing_empty_rows | tail -n 5 >"$WORK/end"
printf '%s\n' "" "Are you sure that you want to EXIT program? (Y/N)" "" "status=0" '$' >"$WORK/expected_end"
diff "$WORK/expected_end" "$WORK/end" >&2 || fail "the end of the run is not as expected"
pane | grep -qxF "X  Exit program" || fail "the last screen is not above the prompt"
tmux_check_terminal_restored
tmux_run 'echo typed-$((6 * 7))'
tmux_wait_for 'typed-42'
pane | grep -qF 'echo typed-$((6 * 7))' || fail "the shell does not echo what is typed"
