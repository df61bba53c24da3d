#!/usr/bin/env bash
# A printer run whose printer fails, through the real binary in stream mode: the failure line
# follows "You should be getting output now", the menu comes back within a few seconds with the
# inputs kept, and nothing is printed. Then the printer is back and the next run prints.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
cups_require

# The first pass (a 30-year loan of 100000 at 7.5 %, no tax, points, costs or inflation), then
# P with an empty title; a key for the pause after a failure, then exit.
first_pass=$'30\r100000\r7.5\rS\rS\rS\rS\rS\r'
printer_run=$'P\r'
after_failure=$'xXY'

fails=0
failed() {
  echo "FAIL: $*" >&2
  fails=$((fails + 1))
}

# Runs a session with the keys; its output in $out, its time in whole seconds in $took.
session() {
  local started=$SECONDS
  out=$(printf '%s' "$1" | timeout 30 "$LENDSCAN")
  status=$?
  took=$((SECONDS - started))
}

# Checks that a run failed with `text` at the printer's first byte, after the output line and
# within the bound, and that the menu came back.
expect_failure() {
  local case=$1 text=$2 bound=$3
  session "$first_pass$printer_run$after_failure"
  if ! grep -q 'Enter AMORTIZATION PERIOD' <<<"$out"; then
    echo "skipped: the input dialogs are not there yet" >&2
    exit 77
  fi
  [ "$status" -eq 0 ] || failed "$case: exit status $status"
  [ "$took" -le "$bound" ] || failed "$case: $took s to the menu (bound $bound s)"
  # The failure report: the output line, a line end, the failure line, an empty line, the pause.
  local expected
  expected=$(printf 'You should be getting output now\n\n%s\n\nHit any key to continue\n' "$text")
  if [[ $out != *"$expected"* ]]; then
    failed "$case: no '$text' report after the output line"
    printf '%s\n' "$out" | tail -n 25 | cat -A >&2
  fi
  [[ ${out##*"$text"} == *"Enter letter of desired option"* ]] || failed "$case: no menu after it"
}

# No print server at all.
CUPS_SERVER=$LENDSCAN_TEST_CUPS_DIR/nobody-listens.sock \
  expect_failure "no server" "Device Unavailable at address 0E01:0001" 5

# A destination that does not exist.
PRINTER=no-such-queue expect_failure "no destination" "Device Unavailable at address 0E01:0001" 5

# A stopped queue, on a queue of this test's own.
queue=faults-$$
cups_add_queue "$queue" || exit 1
cups_queue_stop "$queue"
PRINTER=$queue expect_failure "stopped queue" "Device Fault at address 0E01:0001" 5
[ "$(cups_job_count "$queue")" -eq 0 ] || failed "stopped queue: a job reached the queue"

# A server of this test's own that stops answering, then one that is gone, then back again.
cups_own_server || exit 1
cups_server_freeze
expect_failure "silent server" "Device Timeout at address 0E01:0001" 10
cups_server_thaw
cups_server_stop
expect_failure "server stopped" "Device Unavailable at address 0E01:0001" 5
cups_server_start
cups_clear
session "$first_pass${printer_run}XY"
cups_wait_job || failed "server restarted: the next run printed nothing"
head -c 64 "$(cups_output)" | grep -q "^'LENDSCAN' ANALYSIS" || failed "server restarted: not the report"
[ "$(tail -c 1 "$(cups_output)" | od -An -c | tr -d ' ')" = '\f' ] || failed "server restarted: the job does not end with a form feed"
[ "$(cups_job_count)" -eq 1 ] || failed "server restarted: $(cups_job_count) jobs, not 1"

[ $fails -eq 0 ]
