#!/usr/bin/env bash
# A typed byte that the locale cannot decode is refused with the bell, alone: every key after it,
# in the same write, still arrives. Under UTF-8 a lead byte followed by no continuation and a lone
# 0x9B; under the C locale every byte above 127.
set -u
source "$(dirname "$0")/lib/tmux.sh"

prompt="Enter AMORTIZATION PERIOD (length) of loan in years?"

# Each case: the locale, then the bytes of one write (hex) and the answer then shown, as often
# as wanted.
cases=(
  "C.UTF-8|7a e9 69 49|ziI|61 9b 62|ab|c3 a9 20 e2 82|é"
  "C|7a e9 69 49|ziI|7a c3 a9 69|zi|61 9b 62|ab"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r -a fields <<<"$entry"
  locale=${fields[0]}
  printf '#!/bin/sh\nLC_ALL=%s exec "%s"\n' "$locale" "$LENDSCAN" >"$WORK/in-$locale"
  chmod +x "$WORK/in-$locale"
  LENDSCAN=$WORK/in-$locale tmux_start_program 80 25
  t set-hook -g alert-bell "run-shell 'echo bell >>$WORK/bells-$locale'"
  tmux_wait_for "years?"
  for ((i = 1; i < ${#fields[@]}; i += 2)); do
    : >"$WORK/bells-$locale"
    # shellcheck disable=SC2086 # one argument per byte
    t send-keys -H ${fields[i]}
    tmux_wait_for "$prompt ${fields[i + 1]}"
    pane | grep -qxF "$prompt ${fields[i + 1]}" ||
      fail "LC_ALL=$locale: bytes ${fields[i]} did not give '${fields[i + 1]}'"
    deadline=$((SECONDS + 10))
    until [ -s "$WORK/bells-$locale" ]; do
      [ $SECONDS -lt $deadline ] || fail "LC_ALL=$locale: bytes ${fields[i]} rang no bell"
      sleep 0.02
    done
    t send-keys Escape
    tmux_wait_gone "$prompt ${fields[i + 1]}"
  done
  t send-keys C-c
  tmux_wait_died
  [ "$STATUS" = 0 ] || fail "LC_ALL=$locale: the run ended with status $STATUS"
  tmux_stop
done
