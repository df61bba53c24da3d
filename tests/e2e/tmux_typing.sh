#!/usr/bin/env bash
# The line editor on a real terminal: the terminal's editing keys, typed UTF-8 stored as PC
# characters and shown back, characters the PC set lacks refused with the bell, control codes
# shown as their glyphs; and Ctrl-C in a line, a normal end with "*Break*".
set -u
source "$(dirname "$0")/lib/tmux.sh"

tmux_start_shell 80 25
tmux_run "$LENDSCAN; echo status=\$?"
tmux_wait_for "years?"
# expect TEXT INDEX: the answer TEXT, with the cursor shown INDEX cells after the prompt.
expect() { tmux_expect_answer "$1" "$2" 1; }

expect "" 0
[ "$(pane_format '#{window_bell_flag}')" = 0 ] || fail "the bell rang before any refusal"
# Each step: the keys (literal when they start with "="), the line, the cursor's index.
steps=(
  "=abc|abc|3"
  "Left Left|abc|1"
  "BSpace|bc|0"        # Backspace, which today's terminals send as 127
  "DC|c|0"             # the Delete key
  "End|c|1"
  "Home|c|1"           # refused
  "=é|cé|2"            # one cell, the PC character 130
  "C-a C-t|cé☺¶|4"     # control codes without an editing function, shown as their glyphs
  "=☺€|cé☺¶|4"         # typed, neither has a byte of the PC set above 127: refused
  "C-Left|cé☺¶|4"      # refused
  "Left Left Left C-End|c|1"
  "Left IC =x|xc|1"    # Insert, then a character inserted before the c
  "Escape|| 0"
)
for step in "${steps[@]}"; do
  IFS='|' read -r keys text index <<<"$step"
  for key in $keys; do
    if [ "${key#=}" != "$key" ]; then tmux_type "${key#=}"; else t send-keys "$key"; fi
  done
  expect "$text" "${index// /}"
done
[ "$(pane_format '#{window_bell_flag}')" = 1 ] || fail "refused keys did not ring the bell"

tmux_type "30"
t send-keys Enter
tmux_wait_for 'Enter LOAN PRINCIPAL  $'
t send-keys C-c
tmux_wait_for "status=0"
pane | without_trailing_empty_rows | tail -n 4 >"$WORK/end"
printf '%s\n' "*Break*" "" "status=0" '$' >"$WORK/expected_end"
diff "$WORK/expected_end" "$WORK/end" >&2 || fail "the run did not end with *Break* and a fresh row"
pane | grep -qF "${FIRST_PROMPT}30" || fail "the last screen is not above the prompt"
tmux_check_terminal_restored
