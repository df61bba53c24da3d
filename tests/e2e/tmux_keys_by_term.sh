#!/usr/bin/env bash
# The editing keys work whatever terminal TERM names, also where its description does not list
# what the terminal really sends (inside tmux, Home and End arrive as ESC [ 1 ~ and ESC [ 4 ~
# under TERM=xterm-256color or vt100): for each TERM, one run, each key checked by its effect on
# the line and the cursor. Home, Up, Down, Page Up, Page Down and the Ctrl keys but Ctrl-End are
# refused: the line stays as it was, no Escape clears it and no text of a sequence is typed.
set -u
source "$(dirname "$0")/lib/tmux.sh"

# expect TERM TEXT INDEX: the answer TEXT, the cursor INDEX cells after the prompt.
expect() { EXPECT_CONTEXT="TERM=$1" tmux_expect_answer "$2" "$3"; }

# Each step: the keys (literal when they start with "="), the line, the cursor's index.
steps=(
  "=12345|12345|5"
  "Home|12345|5"
  "Left Left|12345|3"
  "Right|12345|4"
  "Up Down PPage NPage|12345|4"
  "C-Home C-Left C-Right|12345|4"
  "IC =x|1234x5|5"
  "DC|1234x|5"
  "Left Left Left End|1234x|5"
  "Left Left Left C-End|12|2"
  "Home =9|129|3"
)

tested=0
for term in tmux-256color xterm-256color xterm vt100 vt220 screen linux rxvt-unicode; do
  infocmp "$term" >/dev/null 2>&1 || continue  # this description is not installed
  printf '#!/bin/sh\nTERM=%s exec "%s"\n' "$term" "$LENDSCAN" >"$WORK/as-$term"
  chmod +x "$WORK/as-$term"
  LENDSCAN=$WORK/as-$term tmux_start_program 80 25
  tmux_wait_for "years?"
  expect "$term" "" 0
  for step in "${steps[@]}"; do
    IFS='|' read -r keys text index <<<"$step"
    for key in $keys; do
      if [ "${key#=}" != "$key" ]; then tmux_type "${key#=}"; else t send-keys "$key"; fi
    done
    expect "$term" "$text" "$index"
  done
  t send-keys C-c
  tmux_wait_died
  [ "$STATUS" = 0 ] || fail "TERM=$term: the run ended with status $STATUS"
  tmux_stop
  tested=$((tested + 1))
done
[ "$tested" -gt 0 ] || { echo "no terminal description of the table is installed" >&2; exit 77; }
