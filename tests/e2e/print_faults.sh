#!/usr/bin/env bash
# A printer run whose printer fails, through the real binary in stream mode: the failure line
# follows "You should be getting output now", the menu comes back within a few seconds with every
# input as it was, and nothing is printed. Then the printer is back and the next run prints.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
cups_require

# The first pass (60 years, 150000 at 9.5 % with two changes, tax, points, direct costs and
# inflation), then P with an empty title; a key for the pause after a failure; every input in
# the viewer, then exit.
first_pass=$'60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r15\r25\rs\r1\r2\r10\r1\rs\r1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\r'
printer_run=$'P\r'
view_all=$'VA VB VC VD VE VF VG '
after_failure=$'x'"${view_all}XY"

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

# Checks that a run failed with `text` after the output line and within the bound, and that the
# menu came back with every input as it was.
expect_failure() {
  local case=$1 text=$2 bound=$3
  session "$first_pass$printer_run$after_failure"
  [ "$status" -eq 0 ] || failed "$case: exit status $status"
  [ "$took" -le "$bound" ] || failed "$case: $took s to the menu (bound $bound s)"
  # The failure report: the output line, a line end, the failure line, an empty line, the pause.
  local expected
  expected=$(printf 'You should be getting output now\n\n%s\n\nHit any key to continue\n' "$text")
  if [[ $out != *"$expected"* ]]; then
    failed "$case: no '$text' report after the output line"
    printf '%s\n' "$out" | grep -B 3 -A 3 'You should be getting output now' | cat -A >&2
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
  expect_failure "no server" "Device Unavailable at address 0E01:0001" 5

# A destination that does not exist.
PRINTER=no-such-queue expect_failure "no destination" "Device Unavailable at address 0E01:0001" 5

# A stopped queue, on a queue of this test's own.
queue=faults-$$
cups_add_queue "$queue" || exit 1
cups_queue_stop "$queue"
PRINTER=$queue expect_failure "stopped queue" "Device Fault at address 0E01:0001" 5
expect_nothing_printed "stopped queue" "$queue" 0

# The server goes away in the middle of the run: it answers the look-up at the first byte but is
# gone when the job is sent at the end. The run goes through a relay that takes one connection
# to the server and then stops listening.
relay=$LENDSCAN_TEST_CUPS_DIR/relay-$$.sock
python3 - "$relay" "$CUPS_SERVER" <<'PY' &
import os, select, socket, sys
listen_path, server_path = sys.argv[1], sys.argv[2]
listener = socket.socket(socket.AF_UNIX)
listener.bind(listen_path)
listener.listen(1)
client, _ = listener.accept()
listener.close()
os.unlink(listen_path)
server = socket.socket(socket.AF_UNIX)
server.connect(server_path)
ends = {client: server, server: client}
while True:
    ready, _, _ = select.select(list(ends), [], [], 30)
    if not ready:
        break
    data = ready[0].recv(65536)
    if not data:
        break
    ends[ready[0]].sendall(data)
PY
relay_pid=$!
cups_at_exit "kill $relay_pid 2>/dev/null; rm -f '$relay'"
deadline=$((SECONDS + 5))
until [ -S "$relay" ] || [ $SECONDS -ge $deadline ]; do sleep 0.01; done
cups_clear
jobs_before=$(cups_job_count)
CUPS_SERVER=$relay expect_failure "server gone during the run" "Device Fault at address 0E01:0002" 5
expect_nothing_printed "server gone during the run" "$PRINTER" "$jobs_before"
[ ! -e "$relay" ] || failed "server gone during the run: the run never reached the server"

# A server of this test's own that stops answering, then one that is gone, then back again.
cups_own_server || exit 1
cups_clear
cups_server_freeze
expect_failure "silent server" "Device Timeout at address 0E01:0001" 10
cups_server_thaw
expect_nothing_printed "silent server" "$PRINTER" 0
cups_server_stop
expect_failure "server stopped" "Device Unavailable at address 0E01:0001" 5
cups_server_start
expect_nothing_printed "server stopped" "$PRINTER" 0
session "$first_pass${printer_run}XY"
cups_wait_job || failed "server restarted: the next run printed nothing"
head -c 64 "$(cups_output)" | grep -q "^'LENDSCAN' ANALYSIS" || failed "server restarted: not the report"
[ "$(tail -c 1 "$(cups_output)" | od -An -c | tr -d ' ')" = '\f' ] || failed "server restarted: the job does not end with a form feed"
[ "$(cups_job_count)" -eq 1 ] || failed "server restarted: $(cups_job_count) jobs, not 1"

[ $fails -eq 0 ]
