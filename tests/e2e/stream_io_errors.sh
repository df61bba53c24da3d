#!/usr/bin/env bash
# Output and input that fail: a write that cannot complete ends the run with one line on
# standard error and status 1, as does a read that fails; a non-blocking descriptor is waited on,
# never taken for a failure or for the end of the input; the end of the input stays status 0.
# The command lines in single quotes are expanded by the bash that runs them.
# shellcheck disable=SC2016
set -u
fail() { echo "stream_io_errors: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The 30-year loan of the transcripts, then eight screen reports: some 90 KB of output, more
# than a pipe holds.
keys=$work/keys
{ printf '30\r100000\r12\rs\rs\rs\rs\rs\r\r'; for _ in 1 2 3 4 5 6 7 8; do printf 'sx '; done
  printf 'xy'; } >"$keys"
"$LENDSCAN" <"$keys" >"$work/expected" || fail "the plain run exited $?"
[ "$(wc -c <"$work/expected")" -gt 70000 ] || fail "the plain run wrote too little"

# Runs the command line in $1 with bash; checks its status and that standard error is exactly
# the one line $3.
expect() {
  local command=$1 status=$2 line=$3 got
  bash -c "$command" 2>"$work/err"
  got=$?
  [ "$got" -eq "$status" ] || fail "'$command' exited $got, not $status"
  [ "$(cat "$work/err")" = "$line" ] || fail "'$command' said: $(cat "$work/err")"
}

L=$LENDSCAN K=$keys
export L K
out="lendscan: standard output:"
expect '"$L" <"$K" >/dev/full' 1 "$out No space left on device"
expect '"$L" <"$K" >&-' 1 "$out Bad file descriptor"
expect 'trap "" PIPE; "$L" <"$K" | head -c 100 >/dev/null; exit ${PIPESTATUS[0]}' 1 "$out Broken pipe"
expect '"$L" --help >/dev/full' 1 "$out No space left on device"
expect '"$L" --version >&-' 1 "$out Bad file descriptor"
# A batch report writes through the same rules.
S=$LENDSCAN_SOURCE/tests/e2e/scenario/sixty_years.toml
export S
expect '"$L" --report "$S" >/dev/full' 1 "$out No space left on device"
expect '"$L" --report "$S" >&-' 1 "$out Bad file descriptor"
expect '"$L" --csv "$S" >/dev/full' 1 "$out No space left on device"
# With SIGPIPE at its default the program ends of it, as cat does.
expect '"$L" <"$K" | head -c 100 >/dev/null; exit ${PIPESTATUS[0]}' 141 ""

in="lendscan: standard input:"
expect '"$L" </tmp >/dev/null' 1 "$in Is a directory"
expect '"$L" <&- >/dev/null' 1 "$in Bad file descriptor"
expect '"$L" --report - <&- >/dev/null' 1 "$in Bad file descriptor"
# What was written before the read failed still arrives.
"$LENDSCAN" </tmp 2>/dev/null | grep -q 'Enter AMORTIZATION PERIOD' || fail "</tmp lost the output"
expect '"$L" </dev/null >/dev/null' 0 ""

# Non-blocking descriptors: a full output pipe whose reader is slow, and an input pipe whose
# keys come in pieces. Each run writes exactly what the plain run wrote.
python3 - "$LENDSCAN" "$keys" "$work" "$S" <<'PY' || fail "a non-blocking descriptor lost bytes"
import array, fcntl, os, subprocess, sys, termios, time

binary, keys_path, work = sys.argv[1:4]
keys = open(keys_path, "rb").read()
expected = open(os.path.join(work, "expected"), "rb").read()

def nonblocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)

# Output: the pipe fills while nobody reads; then it is read slowly.
read_end, write_end = os.pipe()
nonblocking(write_end)
with open(keys_path, "rb") as keys_file:
    child = subprocess.Popen([binary], stdin=keys_file, stdout=write_end)
os.close(write_end)
# Nothing is read until the pipe is full, so the program meets a full non-blocking pipe.
waiting = array.array("i", [0])
deadline = time.monotonic() + 20
while waiting[0] < 65536 and child.poll() is None and time.monotonic() < deadline:
    fcntl.ioctl(read_end, termios.FIONREAD, waiting)
    time.sleep(0.01)
got = b""
while chunk := os.read(read_end, 4096):
    got += chunk
    time.sleep(0.0005)
status = child.wait()
if status != 0 or got != expected:
    sys.exit(f"output: status {status}, {len(got)} of {len(expected)} bytes")

# Input: the keys arrive a few at a time, with pauses longer than the program's work.
read_end, write_end = os.pipe()
nonblocking(read_end)
with open(os.path.join(work, "got"), "wb") as out:
    child = subprocess.Popen([binary], stdin=read_end, stdout=out)
    os.close(read_end)
    for at in range(0, len(keys), 7):
        os.write(write_end, keys[at:at + 7])
        time.sleep(0.02)
    os.close(write_end)
    status = child.wait()
got = open(os.path.join(work, "got"), "rb").read()
if status != 0 or got != expected:
    sys.exit(f"input: status {status}, {len(got)} of {len(expected)} bytes")

# A scenario read from a non-blocking standard input that has its text in pieces.
scenario = open(sys.argv[4], "rb").read()
report = subprocess.run([binary, "--report", sys.argv[4]], capture_output=True).stdout
read_end, write_end = os.pipe()
nonblocking(read_end)
child = subprocess.Popen([binary, "--report", "-"], stdin=read_end, stdout=subprocess.PIPE)
os.close(read_end)
for at in range(0, len(scenario), 50):
    os.write(write_end, scenario[at:at + 50])
    time.sleep(0.02)
os.close(write_end)
got = child.stdout.read()
status = child.wait()
if status != 0 or got != report or not report:
    sys.exit(f"scenario: status {status}, {len(got)} of {len(report)} bytes")
PY

exit 0
