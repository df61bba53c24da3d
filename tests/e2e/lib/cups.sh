# shellcheck shell=bash
# Helpers for the print tests: the private print server (scripts/cupsd.sh), its queues and the
# bytes they print. Source it from a tests/e2e/print_*.sh script:
#
#   . "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
#   cups_require                 # skips the test (exit 77) without a private print server
#   cups_clear                   # empties the default queue's output file
#   ... run lendscan, press P ...
#   cups_wait_job || exit 1      # waits (bounded) until the job's bytes have arrived
#   cmp "$(cups_output)" expected.prn
#
# Tests run side by side on the shared server: a test that stops a queue uses a queue of its own
# (cups_add_queue), and a test that stops the server starts a server of its own
# (cups_own_server). QUEUE defaults to $PRINTER. The library owns the EXIT trap; a test adds
# its own clean-up with cups_at_exit.

cups_script=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../scripts" && pwd)/cupsd.sh
cups_own_dir=
cups_cleanups=()

# Runs the command (a string for eval) when the test exits, after those added later.
cups_at_exit() {
  cups_cleanups=("$1" "${cups_cleanups[@]}")
}

cups_clean_up() {
  local command
  for command in "${cups_cleanups[@]}"; do eval "$command" || true; done
}
trap cups_clean_up EXIT

# Skips the test (exit 77) unless a private print server is running.
cups_require() {
  if [ -z "${LENDSCAN_TEST_CUPS_DIR:-}" ] || [ ! -S "${CUPS_SERVER:-}" ]; then
    echo "skipped: no private print server (eval \"\$(scripts/cupsd.sh start)\")" >&2
    exit 77
  fi
}

# The file the queue prints into.
cups_output() {
  printf '%s/%s.out\n' "$LENDSCAN_TEST_CUPS_DIR" "${1:-$PRINTER}"
}

# Empties the queue's output file; do it before each job (not every server version does).
cups_clear() {
  : >"$(cups_output "${1:-}")"
}

# Waits until the queue has no job left to do and its output file is not empty, at most SECONDS
# (default 20). Fails with a message when the time runs out or the file stays empty.
cups_wait_job() {
  local queue=${1:-$PRINTER} seconds=${2:-20} deadline
  deadline=$((SECONDS + seconds))
  while [ -n "$(lpstat -o "$queue" 2>/dev/null)" ] || [ ! -s "$(cups_output "$queue")" ]; do
    if [ $SECONDS -ge $deadline ]; then
      echo "cups_wait_job: no finished job on $queue after $seconds s" >&2
      lpstat -W all -l -o "$queue" >&2 || true
      return 1
    fi
    sleep 0.05
  done
}

# The number of jobs the queue has seen, finished or not.
cups_job_count() {
  lpstat -W all -o "${1:-$PRINTER}" 2>/dev/null | wc -l
}

# The id of the queue's most recent job; empty when it has seen none.
cups_last_job() {
  lpstat -W all -o "${1:-$PRINTER}" 2>/dev/null | awk '{ sub(/.*-/, "", $1); print $1 }' | sort -n | tail -n 1
}

# The job's attributes on the server, one "name (type) = value" line each (ipptool, from
# cups-ipp-utils). Fails when the server does not answer.
cups_job_attributes() {
  local job=$1 queue=${2:-$PRINTER} server
  server=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$CUPS_SERVER")
  ipptool -tv "ipp://$server/printers/$queue" -d "job_id=$job" \
    "$LENDSCAN_SOURCE/tests/e2e/print/job-attributes.test" | sed -n '/RECEIVED:/,$p'
  [ "${PIPESTATUS[0]}" -eq 0 ]
}

# Starts a misbehaving print server of tests/e2e/print/bad_server.py (MODE and its arguments)
# on 127.0.0.1 and stops it when the test exits; its address, for CUPS_SERVER, in
# $bad_server_address. It ends by itself after 30 s.
cups_bad_server() {
  local fd port
  exec {fd}< <(exec python3 "$LENDSCAN_SOURCE/tests/e2e/print/bad_server.py" "$@")
  cups_at_exit "kill $! 2>/dev/null"
  read -r -t 5 port <&"$fd" || {
    echo "cups_bad_server: no port from bad_server.py $*" >&2
    return 1
  }
  exec {fd}<&-
  # shellcheck disable=SC2034 # for the test that sources this
  bad_server_address=127.0.0.1:$port
}

# Adds a queue of the given kind (bytes, pdf, paperout, failing; see scripts/cupsd.sh) and
# removes it when the test exits.
cups_add_queue() {
  "$cups_script" add-queue "$1" "${2:-bytes}" || return 1
  cups_at_exit "CUPS_SERVER='$CUPS_SERVER' lpadmin -x '$1' 2>/dev/null; rm -f '$(cups_output "$1")'"
}

# Stops a queue: it keeps jobs sent to it and prints none (printer-state stopped).
cups_queue_stop() {
  cupsdisable "${1:-$PRINTER}"
}

# Starts a stopped queue again.
cups_queue_start() {
  cupsenable "${1:-$PRINTER}"
}

# Starts a print server for this test alone, makes it the current one and removes it at exit.
cups_own_server() {
  local exports
  exports=$("$cups_script" start) || return 1
  eval "$exports"
  cups_own_dir=$LENDSCAN_TEST_CUPS_DIR
  cups_at_exit "'$cups_script' stop '$cups_own_dir'"
}

# The current server's process id; only for a server of this test's own.
cups_own_pid() {
  if [ -z "$cups_own_dir" ] || [ "$cups_own_dir" != "$LENDSCAN_TEST_CUPS_DIR" ]; then
    echo "cups.sh: only a server from cups_own_server may be stopped" >&2
    return 1
  fi
  cat "$cups_own_dir/cupsd.pid"
}

# Stops the test's own server (its queues are kept for cups_server_start).
cups_server_stop() {
  cups_own_pid >/dev/null && "$cups_script" halt "$cups_own_dir"
}

# Starts the test's own server again after cups_server_stop.
cups_server_start() {
  [ -n "$cups_own_dir" ] && "$cups_script" resume "$cups_own_dir"
}

# Freezes the test's own server: it keeps its connections and answers nothing until thawed.
cups_server_freeze() {
  local pid
  pid=$(cups_own_pid) && kill -STOP "$pid"
}

cups_server_thaw() {
  local pid
  pid=$(cups_own_pid) && kill -CONT "$pid"
}
