#!/usr/bin/env bash
# lendscan --plain on a terminal that could run full screen: plain lines, answers typed with the
# terminal's own line editing and shown once (by the terminal's echo), and a screen report whose
# lines all stay in the terminal's scroll-back; Ctrl-C is the break. And with the output alone on a terminal, an
# answer's bytes reach it as their glyphs, never as control codes.
set -u
source "$(dirname "$0")/lib/tmux.sh"

keys='30\r100000\r10\rS\rS\rS\rS\rS\rs\r \rxy'
# The report as a stream writes it: from the clear after "Output ready" to the end pause.
printf '%b' "$keys" | "$LENDSCAN" | python3 -c '
import sys
out = sys.stdin.buffer.read().decode()
end = out.index("Hit SPACEBAR to continue\n")
for line in out[out.rindex("\f", 0, end) + 1:end].split("\n")[:-1]:
    print(line.rstrip(" "))
' >"$WORK/report"
grep -q "TOTAL LOAN COST WITH INFLATION" "$WORK/report" || fail "stream mode wrote no report"

tmux_start_shell 80 25
tmux_run "CUPS_SERVER=$WORK/no-server.sock $LENDSCAN --plain; echo status=\$?"
tmux_wait_for "LENDSCAN . . . A MORTGAGE COST ANALYSIS TOOL"
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "--plain went into full-screen mode"
# answer PROMPT KEYS...: once the last row is PROMPT, waiting for its answer, types the keys
# (literal when they start with "=") and Enter.
answer() {
  local prompt=$1 key deadline=$((SECONDS + 10))
  shift
  until [ "$(pane | without_trailing_empty_rows | tail -n 1)" = "$prompt" ]; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for the prompt '$prompt'"
    sleep 0.02
  done
  for key in "$@"; do
    if [ "${key#=}" != "$key" ]; then tmux_type "${key#=}"; else t send-keys "$key"; fi
  done
  t send-keys Enter
}
# The first answer mended with the terminal's own Backspace before Enter.
answer "Enter AMORTIZATION PERIOD (length) of loan in years?" =3x BSpace =0
answer 'Enter LOAN PRINCIPAL  $' =100000
answer "(For example, 11.5% would be entered as 11.5)  Enter here-->" =10
answer "Year-->" =S
answer "Enter S to skip if you do not want tax calculations-->" =S
answer "Year-->" =S
answer "Year-->" =S
answer "Enter INFLATION estimate-->" =S
# Single keys are typed as lines too: a key is its line's first key, and the rest of the line
# goes with it. P waits for the title, not taking the Enter after the P as an empty one; with no
# print server the run fails and waits for a key of its own.
answer "$MENU_END" =p
answer "(No commas, 40 characters max)--->" "=FOR THE FILE"
answer "Hit any key to continue"
# S waits at its start pause for a line of its own.
answer "$MENU_END" =s
answer "Output ready. Hit any key to start, CTRL-S or PAUSE to suspend."
answer "Hit SPACEBAR to continue" "= and the rest"
# Ctrl-C is the break, as in full-screen mode: at the menu it is ignored.
answer "$MENU_END" C-c =x
answer "Are you sure that you want to EXIT program? (Y/N)" =y
tmux_wait_for "status=0"

t capture-pane -p -S - -E - >"$WORK/history"
# Each answer once, after its prompt, and never on a line of its own as a second copy.
for line in "Enter AMORTIZATION PERIOD (length) of loan in years? 30" \
  'Enter LOAN PRINCIPAL  $100000'; do
  [ "$(grep -cxF -- "$line" "$WORK/history")" = 1 ] || fail "'$line' is not shown exactly once"
done
for answer in 30 100000 10 S; do
  ! grep -qx -- "$answer" "$WORK/history" || fail "the answer $answer was written a second time"
done
# The report's lines, in order, one after the other.
python3 - "$WORK/report" "$WORK/history" <<'PY' || fail "the report's lines are not all in the pane's history"
import sys
report = open(sys.argv[1]).read().split("\n")[:-1]
history = open(sys.argv[2]).read().split("\n")
sys.exit(0 if any(history[i:i + len(report)] == report for i in range(len(history))) else 1)
PY
tmux_check_terminal_restored

# Ctrl-C while an answer is typed ends the run with "*Break*" and status 0.
tmux_run "clear; $LENDSCAN --plain; echo status=\$?"
tmux_wait_for "years?"
tmux_type "12"
t send-keys C-c
tmux_wait_for "status="
pane | without_trailing_empty_rows | tail -n 5 >"$WORK/break"
printf '%s\n' "Enter AMORTIZATION PERIOD (length) of loan in years? 12^C" "*Break*" "" "status=0" \
  '$' >"$WORK/expected_break"
diff "$WORK/expected_break" "$WORK/break" >&2 || fail "Ctrl-C did not end the run with *Break*"

# Output alone on the terminal: the answer 1, 7, 0x9B is shown as ☺•¢ and rings no bell; a pipe
# gives its bytes as they are (the stream transcripts hold that).
tmux_run "clear; printf '30\\r\\001\\007\\233\\r' | $LENDSCAN; echo status=\$?"
tmux_wait_for "status=0"
pane | grep -qxF 'Enter LOAN PRINCIPAL  $☺•¢' || fail "the answer's bytes were not shown as glyphs"
pane | grep -qxF '?Redo from start' || fail "the answer was not refused"
[ "$(pane_format '#{window_bell_flag}')" = 0 ] || fail "a byte of the answer rang the bell"
