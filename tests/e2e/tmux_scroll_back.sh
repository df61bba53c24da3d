#!/usr/bin/env bash
# The screen report's end pause scrolls back over the whole report, 80 and 40 columns wide: Home
# shows its first 24 rows, Page Down/Up step by 23, Up/Down by one, with a help line in reverse
# video on row 25; End gives back the screen the report left, cell for cell; other keys are
# ignored, a resize keeps the position, and the space bar goes on to the menu from anywhere.
set -u
source "$(dirname "$0")/lib/tmux.sh"

# 60 years, 150000 at 9.5 % with two changes, tax, points, direct costs and inflation.
first_pass='60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r15\r25\rs\r1\r2\r10\r1\rs\r1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\r'
printf "${first_pass}s\\r\\033[5~\\033[H\\033[A xy" | "$LENDSCAN" >"$WORK/stream.out"
# Stream mode has no scroll-back: the scroll keys at the pause are ignored, not a byte changes.
printf "${first_pass}s\\r xy" | "$LENDSCAN" | cmp -s - "$WORK/stream.out" ||
  fail "scroll keys changed the stream's output"
# The report's rows from the clear before it to "Hit SPACEBAR to continue" and its line end, and
# the cursor's empty row: every line the view can show.
python3 - "$WORK/stream.out" >"$WORK/lines" <<'PY'
import sys
out = open(sys.argv[1], "rb").read()
end = out.index(b"Hit SPACEBAR to continue\n") + len(b"Hit SPACEBAR to continue\n")
sys.stdout.buffer.write(out[out.rindex(b"\f", 0, end) + 1:end] + b"\n")
PY

# window TOP HELP: the screen with the report's rows TOP+1 to TOP+24, and HELP on row 25.
window() {
  sed -n "$(($1 + 1)),$(($1 + 24))p" "$WORK/rows"
  echo "$2"
}

# help_line TOP: the help line of the view at TOP.
help_line() {
  local where="Lines $(($1 + 1))-$(($1 + 24)) of $count"
  if [ "$width" = 80 ]; then
    echo "$where   PgUp PgDn Home End: scroll   Space: continue"
  else
    echo "$where   Space: continue"
  fi
}

# at TOP: waits until the view shows the rows from TOP on, with its help line in reverse video.
at() {
  window "$1" "$(help_line "$1")" >"$WORK/expected"
  tmux_wait_screen "$WORK/expected"
  t capture-pane -p -e | sed -n 25p | grep -qF $'\e[7m' || fail "row 25 is not in reverse video"
}

for width in 80 40; do
  fold_rows "$width" <"$WORK/lines" >"$WORK/rows"
  count=$(wc -l <"$WORK/rows")
  last=$((count - 24))
  grep -q "TOTAL LOAN COST WITH INFLATION" "$WORK/rows" || fail "stream mode wrote no report"
  [ "$last" -gt 46 ] || fail "the report is too short to scroll: $count rows"

  tmux_start_program "$width" 25
  tmux_wait_for "years?"
  tmux_type "$(printf "$first_pass")"
  tmux_wait_for "$MENU_END" 20
  t send-keys s
  tmux_wait_for "Output ready"
  t send-keys Enter
  tail -n 24 "$WORK/rows" >"$WORK/final"
  tmux_wait_screen "$WORK/final" 20
  t capture-pane -p -e >"$WORK/final.cells"

  t send-keys Home
  at 0
  # The report's heading and the first rows of table 1, as the stream wrote them.
  pane | head -n 1 | grep -qF "'LENDSCAN' ANALYSIS" || fail "row 1 is not the report's heading"
  pane | grep -q "^  1      30 " || fail "the first row of table 1 is not in view"
  t send-keys NPage
  at 23
  t send-keys NPage Down
  at 47
  t send-keys x Left F1 Enter Up  # only Up moves
  at 46
  t send-keys PPage PPage PPage
  at 0
  t send-keys PPage Up Down  # nothing above the first row
  at 1

  # A resize keeps the position; back at the size it needs, the same rows are drawn again.
  t resize-window -x 30 -y 20
  tmux_wait_for "LENDSCAN needs a window"
  t resize-window -x "$width" -y 25
  at 1

  t send-keys End
  tmux_wait_screen "$WORK/final"
  # Exactly the report's last screen, cell for cell and attribute for attribute: row 25 blank.
  t capture-pane -p -e >"$WORK/end.cells"
  cmp -s "$WORK/final.cells" "$WORK/end.cells" || {
    diff "$WORK/final.cells" "$WORK/end.cells" >&2
    fail "End did not give back the report's last screen"
  }
  t send-keys PPage
  at $((last - 23))

  t send-keys Space
  tmux_wait_for "$MENU_END"
  pane | grep -qF "Lines " && fail "the help line outlived the pause"
  t send-keys x y
  tmux_wait_died
  [ "$STATUS" = 0 ] || fail "the run ended with status $STATUS"
  tmux_stop
done
