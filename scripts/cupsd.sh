#!/usr/bin/env bash
# A private print server for the tests: a cupsd of its own in a temporary directory, reached
# through a socket in that directory, with a queue that prints the bytes of a job unchanged into
# a file (lendscan, the default) and a queue that turns a job into a PDF (lendscan-pdf).
#
#   eval "$(scripts/cupsd.sh start)"   starts one; prints the export lines for the shell:
#                                      CUPS_SERVER (its socket), PRINTER (the byte-for-byte
#                                      queue) and LENDSCAN_TEST_CUPS_DIR (its directory; queue Q
#                                      prints into $LENDSCAN_TEST_CUPS_DIR/Q.out)
#   scripts/cupsd.sh stop [DIR]        stops that server and removes its directory
#   scripts/cupsd.sh halt [DIR]        stops the server and keeps its directory and queues
#   scripts/cupsd.sh resume [DIR]      starts a halted server again
#   scripts/cupsd.sh add-queue NAME [KIND] [DIR]
#                                      adds a queue printing into NAME.out; KIND is one of
#                                      bytes (the default; the job's bytes as they are),
#                                      pdf (a PDF, a page per form feed), paperout (prints
#                                      nothing and reports media-empty-error after its first
#                                      job), failing (every job fails)
#
# The queue kinds other than pdf are a filter and a PPD in the server's directory: the queue of
# kind K is `lpadmin -p NAME -E -v file://DIR/NAME.out -P DIR/K.ppd`.
#
# DIR defaults to $LENDSCAN_TEST_CUPS_DIR. It must run as root (cupsd and lpadmin need it).
set -euo pipefail

templates=$(cd "$(dirname "$0")/../tests/e2e/print" && pwd)
pdf_ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd

fail() {
  echo "cupsd.sh: $*" >&2
  exit 1
}

# The server's directory, from the argument or the environment; refuses anything not made here.
server_dir() {
  local dir=${1:-${LENDSCAN_TEST_CUPS_DIR:-}}
  [ -n "$dir" ] || fail "no server directory (LENDSCAN_TEST_CUPS_DIR is not set)"
  [ -f "$dir/lendscan-cupsd" ] || fail "$dir is not a private print server's directory"
  printf '%s\n' "$dir"
}

# Waits (at most 5 s) until the scheduler answers on the socket.
wait_ready() {
  local dir=$1 pid tries
  pid=$(cat "$dir/cupsd.pid")
  for ((tries = 0; tries < 500; tries++)); do
    if CUPS_SERVER=$dir/cups.sock lpstat -r 2>/dev/null | grep -q '^scheduler is running'; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "cupsd exited; see $dir/log/error_log"
    sleep 0.01
  done
  fail "cupsd did not become ready in 5 s; see $dir/log/error_log"
}

launch() {
  local dir=$1
  command -v cupsd >/dev/null || fail "cupsd is not installed (package cups-daemon)"
  # Its standard output must not be ours: the caller reads ours to its end.
  cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >>"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  wait_ready "$dir"
}

# Stops the server by its process id and waits (at most 5 s) until it is gone.
halt() {
  local dir=$1 pid tries
  [ -f "$dir/cupsd.pid" ] || return 0
  pid=$(cat "$dir/cupsd.pid")
  rm -f "$dir/cupsd.pid"
  kill "$pid" 2>/dev/null || return 0
  kill -CONT "$pid" 2>/dev/null || true  # a frozen server must run to see the signal
  for ((tries = 0; tries < 500; tries++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.01
  done
  kill -KILL "$pid" 2>/dev/null || true
}

add_queue() {
  local name=$1 kind=$2 dir=$3 ppd
  [[ $name =~ ^[A-Za-z0-9_-]+$ ]] || fail "bad queue name '$name'"
  if [ "$kind" = pdf ]; then
    ppd=$pdf_ppd
    [ -f "$ppd" ] || fail "$ppd is missing (package cups-filters)"
  else
    ppd=$dir/$kind.ppd
    [[ $kind =~ ^[a-z]+$ && -f $ppd ]] || fail "unknown queue kind '$kind'"
  fi
  : >"$dir/$name.out"
  # lpadmin warns that drivers are deprecated; keep its other messages.
  CUPS_SERVER=$dir/cups.sock lpadmin -p "$name" -E -v "file://$dir/$name.out" -P "$ppd" 2>&1 |
    { grep -v "drivers are deprecated" >&2 || true; }
}

start() {
  local dir
  dir=$(mktemp -d /tmp/lendscan-cups.XXXXXX)
  # A start that fails leaves nothing behind.
  trap 'halt "$dir"; rm -rf -- "$dir"' EXIT
  chmod 755 "$dir"
  touch "$dir/lendscan-cupsd"
  mkdir -p "$dir"/{etc,spool,tmp,cache,state,log,filter}
  chmod 1777 "$dir/tmp"
  sed "s|@DIR@|$dir|g" "$templates/cupsd.conf.in" >"$dir/cupsd.conf"
  sed "s|@DIR@|$dir|g" "$templates/cups-files.conf.in" >"$dir/cups-files.conf"
  # Filters run from a root-owned directory that only root can write, as cupsd requires.
  local filter kind
  for filter in "$templates"/*.filter; do
    kind=$(basename "$filter" .filter)
    install -m 755 "$filter" "$dir/filter/$kind"
    sed "s|@FILTER@|$dir/filter/$kind|g" "$templates/filter-queue.ppd.in" >"$dir/$kind.ppd"
  done
  launch "$dir"
  add_queue lendscan bytes "$dir"
  add_queue lendscan-pdf pdf "$dir"
  CUPS_SERVER=$dir/cups.sock lpadmin -d lendscan
  trap - EXIT
  printf 'export CUPS_SERVER=%q\n' "$dir/cups.sock"
  printf 'export PRINTER=lendscan\n'
  printf 'export LENDSCAN_TEST_CUPS_DIR=%q\n' "$dir"
}

case ${1:-} in
  start) start ;;
  stop)
    dir=$(server_dir "${2:-}")
    halt "$dir"
    rm -rf -- "$dir"
    ;;
  halt) halt "$(server_dir "${2:-}")" ;;
  resume) launch "$(server_dir "${2:-}")" ;;
  add-queue)
    [ -n "${2:-}" ] || fail "usage: cupsd.sh add-queue NAME [KIND] [DIR]"
    add_queue "$2" "${3:-bytes}" "$(server_dir "${4:-}")"
    ;;
  *)
    echo "usage: cupsd.sh start | stop [DIR] | halt [DIR] | resume [DIR] | add-queue NAME [KIND] [DIR]" >&2
    exit 2
    ;;
esac
