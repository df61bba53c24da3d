#!/usr/bin/env bash
# One dialog answered on the terminal with the line editor's keys: the line and the cursor as the
# screen shows them after each key, and the value the dialog stored, seen through the viewer.
set -u
source "$(dirname "$0")/lib/tmux.sh"

PROMPT='Enter LOAN PRINCIPAL  $'
prompt_width=${#PROMPT}

# wait_line TEXT COLUMN: until a row of the pane is exactly TEXT and the cursor stands in COLUMN
# (counted from 0).
wait_line() {
  local deadline=$((SECONDS + 10))
  until pane | grep -qxF -- "$1" && [ "$(pane_format '#{cursor_x}')" = "$2" ]; do
    [ $SECONDS -lt $deadline ] ||
      fail "expected the line '$1' with the cursor in column $2 (it is in $(pane_format '#{cursor_x}'))"
    sleep 0.02
  done
}

tmux_start_program 80 25
tmux_wait_for "years?"
tmux_type 30
t send-keys Enter
tmux_wait_for "$PROMPT"

tmux_type 12345
wait_line "${PROMPT}12345" $((prompt_width + 5))
# Two to the left: the cursor stands under the 4; nothing on the line changes.
t send-keys Left Left
wait_line "${PROMPT}12345" $((prompt_width + 3))
# Insert mode: the 9 goes in before the 4 and the rest of the line moves right.
t send-keys IC
tmux_type 9
wait_line "${PROMPT}123945" $((prompt_width + 4))
# Delete takes the character under the cursor, the 4; the rest moves left.
t send-keys DC
wait_line "${PROMPT}12395" $((prompt_width + 4))
# End, then Backspace takes the last character.
t send-keys End
wait_line "${PROMPT}12395" $((prompt_width + 5))
t send-keys BSpace
wait_line "${PROMPT}1239" $((prompt_width + 4))
# Enter with the line as it stands; the next dialog follows below it.
t send-keys Enter
tmux_wait_for "Enter loan INTEREST RATE for first year"
pane | grep -qxF -- "${PROMPT}1239" || fail "the answer line did not stay as typed"

# The rest of the first pass, typed ahead: a rate of 10, then S for every other question.
for text in 10 S S S S S; do
  tmux_type "$text"
  t send-keys Enter
done
tmux_wait_for "Enter letter of desired option" 20

# The viewer shows the principal the dialog stored.
t send-keys v
tmux_wait_for "Enter letter of desired setting to view (A-G)"
t send-keys b
tmux_wait_for "Hit any key to continue"
pane | grep -qxF 'Loan Principal Amount equals $ 1239' || fail "the principal is not 1239"

t send-keys Space
tmux_wait_for "Enter letter of desired option"
t send-keys x y
tmux_wait_died
[ "$STATUS" = 0 ] || fail "the run ended with status $STATUS"
