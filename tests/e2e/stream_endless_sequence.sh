#!/usr/bin/env bash
# An escape sequence that never ends (ESC [ then 128 MB of parameter bytes) is one unknown key,
# held in a bounded space: the run needs no more memory than one without it, and the keys after
# it arrive as keys.
set -u
: "${LENDSCAN:?LENDSCAN must name the binary}"

python3 - "$LENDSCAN" <<'PY'
import resource, subprocess, sys

def run(chunks):
    """The run's peak resident size in kB and its standard output."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    child = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    for chunk in chunks:
        child.stdin.write(chunk)
    child.stdin.close()
    out = child.stdout.read()
    if child.wait() != 0:
        sys.exit(f"FAIL: the run ended with status {child.returncode}")
    # ru_maxrss of the children is the largest of them so far: the first run is the smaller one.
    return max(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, before), out

baseline, _ = run([b"30\r"])
block = b"1;" * (1 << 19)  # 1 MB
peak, out = run([b"\x1b["] + [block] * 128 + [b"~30\r"])
if peak > baseline + 16 * 1024:
    sys.exit(f"FAIL: peak {peak} kB against {baseline} kB without the sequence")
# The sequence is one refused key, the 30 after it the answer.
if b"years? 30\n" not in out:
    sys.exit("FAIL: the answer after the sequence was lost")
PY
