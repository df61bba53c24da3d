#!/usr/bin/env bash
# Every control code a keyboard can type reaches the line editor, none is taken by the terminal
# (Ctrl-\ is no quit, Ctrl-V no literal-next, Ctrl-O no discard): the control-code twins of the
# editing keys do their work, the codes the editor refuses ring the bell and change nothing, the
# others are entered and shown as their glyphs. Only Ctrl-C (the break), Ctrl-Q and Ctrl-S (flow
# control) and Ctrl-Z (suspend) stay the terminal's.
set -u
source "$(dirname "$0")/lib/tmux.sh"

tmux_start_program 80 25
# Each bell the pane rings adds a line to this file.
: >"$WORK/bells"
t set-hook -g alert-bell "run-shell 'echo bell >>$WORK/bells'"
tmux_wait_for "years?"
# expect TEXT INDEX: the answer TEXT, the cursor INDEX cells after the prompt.
expect() { tmux_expect_answer "$1" "$2"; }
bells() { wc -l <"$WORK/bells"; }
# code HEX: the byte as the keyboard sends it.
code() { t send-keys -H "$1"; }

# The twins, each checked by its effect: 29 Left, 28 Right, 18 Insert, 14 End, 5 Ctrl-End, and
# 8 Backspace, 9 Tab, 27 Escape.
steps=(
  "=123|123|3"
  "1d 1d|123|1"    # Ctrl-] twice: left
  "1c|123|2"       # Ctrl-\: right, and the program is still there
  "12 =x|12x3|3"   # Ctrl-R: insert mode, x goes in before the 3
  "0e|12x3|4"      # Ctrl-N: to the end
  "1d 1d 05|12|2"  # Ctrl-E: cut at the cursor
  "08|1|1"         # Ctrl-H: backspace
  "09|1 |2"        # Ctrl-I: tab, to column 56
  "1b||0"          # Ctrl-[: escape
)
for step in "${steps[@]}"; do
  IFS='|' read -r keys text index <<<"$step"
  for key in $keys; do
    if [ "${key#=}" != "$key" ]; then tmux_type "${key#=}"; else code "$key"; fi
  done
  expect "$text" "$index"
done

# Refused: Ctrl-B, Ctrl-F, Ctrl-J (the PC's Ctrl-Enter), Ctrl-K, Ctrl-L, Ctrl-^, Ctrl-_. Each rings
# the bell once and leaves the line as it was.
tmux_type "7"
expect "7" 1
for hex in 02 06 0a 0b 0c 1e 1f; do
  before=$(bells)
  code "$hex"
  deadline=$((SECONDS + 10))
  until [ "$(bells)" -gt "$before" ]; do
    [ $SECONDS -lt $deadline ] || fail "code 0x$hex did not ring the bell"
    sleep 0.02
  done
  expect "7" 1
done

# Entered: every other code, shown as its PC glyph. Ctrl-V and Ctrl-O among them reach the
# program as themselves.
typed="7"
for entry in 01:☺ 04:♦ 07:• 0f:☼ 10:► 14:¶ 15:§ 16:▬ 17:↨ 18:↑ 19:↓; do
  code "${entry%%:*}"
  typed+=${entry#*:}
  expect "$typed" "${#typed}"
done

# The program still runs and takes the answer with Enter (Ctrl-M).
code 1b
tmux_type 30
code 0d
tmux_wait_for 'Enter LOAN PRINCIPAL  $'
t send-keys C-c
tmux_wait_died
[ "$STATUS" = 0 ] || fail "the run ended with status $STATUS"
