#!/usr/bin/env bash
# A printer run whose printer fails, through the real binary in stream mode: the failure line
# follows "You should be getting output now" within its bound, the menu comes back with every
# input as it was, and nothing is printed. The print servers that fail are the private one with
# a queue stopped, small misbehaving servers of tests/e2e/print/bad_server.py, relays to the
# private server that cut or freeze the connection, and a server of this test's own that stops
# answering or is stopped. Then the printer is back and the next run prints.
set -u -o pipefail
. "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
cups_require

# The first pass (60 years, 150000 at 9.5 % with two changes, tax, points, direct costs and
# inflation), then P with an empty title; a key for the pause after a failure; every input in
# the viewer, then exit.
first_pass=$'60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r15\r25\rs\r1\r2\r10\r1\rs\r1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\r'
printer_run=$'P\r'
view_all=$'VA VB VC VD VE VF VG '
after_failure=$'x'"${view_all}XY"

work=$(mktemp -d)
cups_at_exit "rm -rf '$work'"
fails=0
failed() {
  echo "FAIL: $*" >&2
  fails=$((fails + 1))
}

# Each line of standard input after the microsecond it arrived at.
stamp_lines() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do printf '%s %s\n' "${EPOCHREALTIME/./}" "$line"; done
}

# Runs a session with the keys: its output in $out, its exit status in $status and, in $waited,
# the milliseconds from the output line to the failure line (empty without either).
session() {
  printf '%s' "$1" | timeout 30 "$LENDSCAN" | stamp_lines >"$work/stamped"
  status=$?
  out=$(cut -d ' ' -f 2- "$work/stamped")
  waited=$(awk '/^[0-9]+ You should be getting output now$/ { shown = $1 }
                / at address / && shown { print int(($1 - shown) / 1000); exit }' "$work/stamped")
}

# What the viewer shows of every input from the first view to the end.
views() {
  printf '%s' "Enter letter of desired setting${1#*Enter letter of desired setting}"
}

# The viewer's pages for the inputs of the first pass, as a run without the printer shows them.
session "$first_pass${view_all}XY"
if ! grep -q 'Enter AMORTIZATION PERIOD' <<<"$out"; then
  echo "skipped: the input dialogs are not there yet" >&2
  exit 77
fi
inputs_shown=$(views "$out")
grep -q 'INFLATION RATE SCHEDULE' <<<"$inputs_shown" || failed "the viewer shows no inputs"

# Checks that a run failed with `text` after the output line, within `bound` milliseconds of it
# (and at least `least`), and that the menu came back with every input as it was.
expect_failure() {
  local case=$1 text=$2 bound=$3 least=${4:-0}
  session "$first_pass$printer_run$after_failure"
  [ "$status" -eq 0 ] || failed "$case: exit status $status"
  # The failure report: the output line, a line end, the failure line, an empty line, the pause.
  local expected
  expected=$(printf 'You should be getting output now\n\n%s\n\nHit any key to continue\n' "$text")
  if [[ $out != *"$expected"* ]]; then
    failed "$case: no '$text' report after the output line"
    printf '%s\n' "$out" | grep -B 3 -A 3 'You should be getting output now' | cat -A >&2
  elif [ "$waited" -gt "$bound" ] || [ "$waited" -lt "$least" ]; then
    failed "$case: the failure came $waited ms after the output line (bound $least to $bound ms)"
  fi
  [[ ${out##*"$text"} == *"Enter letter of desired option"* ]] || failed "$case: no menu after it"
  [ "$(views "$out")" = "$inputs_shown" ] || failed "$case: the inputs are not as they were"
}

# Checks that the queue has seen no job since `before` jobs and printed nothing.
expect_nothing_printed() {
  local case=$1 queue=$2 before=$3
  [ "$(cups_job_count "$queue")" -eq "$before" ] || failed "$case: a job reached the queue"
  [ ! -s "$(cups_output "$queue")" ] || failed "$case: something was printed"
}

# No print server at all.
CUPS_SERVER=$LENDSCAN_TEST_CUPS_DIR/nobody-listens.sock \
  expect_failure "no server" "Device Unavailable at address 0E01:0001" 1000

# A destination that does not exist.
PRINTER=no-such-queue expect_failure "no destination" "Device Unavailable at address 0E01:0001" 1000

# A stopped queue, on a queue of this test's own.
queue=faults-$$
cups_add_queue "$queue" || exit 1
cups_queue_stop "$queue"
PRINTER=$queue expect_failure "stopped queue" "Device Fault at address 0E01:0001" 1000
expect_nothing_printed "stopped queue" "$queue" 0

# Servers that keep the program waiting, whatever they send meanwhile: one byte every 1.5 s,
# or a header line that never ends. The whole conversation has one deadline.
for mode in trickle endless-header; do
  cups_bad_server "$mode" || exit 1
  CUPS_SERVER=$bad_server_address expect_failure "$mode" "Device Timeout at address 0E01:0001" 5000
done

# A server that hangs up after the first 100 bytes of the request.
cups_bad_server cut 100 || exit 1
CUPS_SERVER=$bad_server_address expect_failure "cut request" "Device Unavailable at address 0E01:0001" 1000

# The server goes away in the middle of the run: it answers the look-up at the first byte, but
# the connection is cut when the job is sent at the end, or it stops answering then.
cups_clear
jobs_before=$(cups_job_count)
cups_bad_server relay "$CUPS_SERVER" "POST /printers/" 0 cut || exit 1
CUPS_SERVER=$bad_server_address expect_failure "cut before the job" "Device Fault at address 0E01:0002" 1000
cups_bad_server relay "$CUPS_SERVER" "POST /printers/" 0 freeze || exit 1
CUPS_SERVER=$bad_server_address expect_failure "silent before the job" "Device Timeout at address 0E01:0002" 5000
expect_nothing_printed "server gone during the run" "$PRINTER" "$jobs_before"

# The connection is cut partway through the report: the server holds a job with part of it,
# which is cancelled.
cups_clear
job_before=$(cups_last_job)
cups_bad_server relay "$CUPS_SERVER" "'LENDSCAN' ANALYSIS" 4000 cut || exit 1
CUPS_SERVER=$bad_server_address expect_failure "cut in the report" "Device Fault at address 0E01:0002" 1000
job=$(cups_last_job)
# A job left behind would hold up the queue for the tests after this one.
cups_at_exit "cancel '$PRINTER-$job' 2>/dev/null"
if [ "$job" = "$job_before" ]; then
  failed "cut in the report: the job never reached the server"
else
  cups_job_attributes "$job" | grep -qx ' *job-state (enum) = canceled' ||
    failed "cut in the report: job $job is not cancelled: $(cups_job_attributes "$job" | grep job-state)"
fi
[ ! -s "$(cups_output)" ] || failed "cut in the report: something was printed"

# A server of this test's own that stops answering, then one that is gone, then back again.
cups_own_server || exit 1
cups_clear
cups_server_freeze
# Whoever reads the stream has the output line while the program waits for the server.
expect_failure "silent server" "Device Timeout at address 0E01:0001" 5000 1000
cups_server_thaw
expect_nothing_printed "silent server" "$PRINTER" 0
cups_server_stop
expect_failure "server stopped" "Device Unavailable at address 0E01:0001" 1000
cups_server_start
expect_nothing_printed "server stopped" "$PRINTER" 0
session "$first_pass${printer_run}XY"
cups_wait_job || failed "server restarted: the next run printed nothing"
head -c 64 "$(cups_output)" | grep -q "^'LENDSCAN' ANALYSIS" || failed "server restarted: not the report"
[ "$(tail -c 1 "$(cups_output)" | od -An -c | tr -d ' ')" = '\f' ] || failed "server restarted: the job does not end with a form feed"
[ "$(cups_job_count)" -eq 1 ] || failed "server restarted: $(cups_job_count) jobs, not 1"

[ $fails -eq 0 ]
