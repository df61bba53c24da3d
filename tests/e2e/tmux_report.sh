#!/usr/bin/env bash
# A long screen report on the terminal, 80 and 40 columns wide: however its frames fell while it
# scrolled, the screen it ends on is the one the program holds, which is also what stream mode
# writes for the same keys (its last 24 rows, cut to the width).
set -u
source "$(dirname "$0")/lib/tmux.sh"

# 60 years, 150000 at 9.5 % with two changes, tax, points, direct costs and inflation.
first_pass='60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r15\r25\rs\r1\r2\r10\r1\rs\r1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\r'
printf "${first_pass}s\\r xy" | "$LENDSCAN" >"$WORK/stream.out"
# The screen's rows from the last clear to "Hit SPACEBAR to continue" and its line end; the
# cursor's empty row follows.
python3 - "$WORK/stream.out" >"$WORK/rows" <<'PY'
import sys
out = open(sys.argv[1], "rb").read()
end = out.index(b"Hit SPACEBAR to continue\n") + len(b"Hit SPACEBAR to continue\n")
sys.stdout.buffer.write(out[out.rindex(b"\f", 0, end) + 1:end] + b"\n")
PY
grep -q "TOTAL LOAN COST WITH INFLATION" "$WORK/rows" || fail "stream mode wrote no report"

# The key that starts the report: Enter, and Ctrl-C, which reaches a key read as the break.
for run in 80:Enter 50:C-c; do
  cols=${run%:*} start_key=${run#*:} width=$((${run%:*} >= 80 ? 80 : 40))
  tmux_start_program "$cols" 25
  tmux_wait_for "years?"
  tmux_type "$(printf "$first_pass")"
  tmux_wait_for "$MENU_END" 20
  t send-keys s
  tmux_wait_for "Output ready"
  t send-keys "$start_key"
  fold_rows "$width" <"$WORK/rows" | tail -n 24 >"$WORK/expected"
  tmux_wait_screen "$WORK/expected" 20
  t send-keys Space
  tmux_wait_for "$MENU_END"
  t send-keys x y
  tmux_wait_died
  [ "$STATUS" = 0 ] || fail "the run ended with status $STATUS"
  tmux_stop
done
