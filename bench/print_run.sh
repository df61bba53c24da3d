#!/usr/bin/env bash
# Times a printer run as the user feels it, from P to the menu, against `lp` sending the same job
# bytes to the same queue: a pass-through queue of a private print server. P to the menu is the
# time a session with P takes beyond the same session without it (each round runs both, and
# `lp`, side by side; the figure is the median of the rounds). Goal: at most 1.5x `lp`.
# usage: bench/print_run.sh [LENDSCAN] [RUNS]   (default build/lendscan, 51 runs)
# It uses the server of CUPS_SERVER when LENDSCAN_TEST_CUPS_DIR names one (see scripts/cupsd.sh),
# and otherwise starts one of its own for the run (as root). Either way the jobs go to a queue
# of its own, removed with its jobs at the end, so that the tests' queues keep a short history.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lendscan=$(realpath "${1:-$top/build/lendscan}")
runs=${2:-51}
work=$(mktemp -d)
own_server=
cleanup() {
  lpadmin -x "$PRINTER" 2>/dev/null || true
  rm -f "$LENDSCAN_TEST_CUPS_DIR/$PRINTER.out"
  [ -z "$own_server" ] || "$top/scripts/cupsd.sh" stop "$own_server"
  rm -rf "$work"
}
if [ -z "${LENDSCAN_TEST_CUPS_DIR:-}" ]; then
  eval "$("$top/scripts/cupsd.sh" start)"
  own_server=$LENDSCAN_TEST_CUPS_DIR
fi
export PRINTER=bench-$$
trap cleanup EXIT
"$top/scripts/cupsd.sh" add-queue "$PRINTER" bytes

# The first pass of a 60-year loan; then either P with an empty title or nothing, and the exit.
source "$top/bench/lib/keys.sh"
first_pass_keys >"$work/first-pass.keys"
{ cat "$work/first-pass.keys"; printf 'P\rxy'; } >"$work/print.keys"
{ cat "$work/first-pass.keys"; printf 'xy'; } >"$work/menu.keys"

# The job's bytes, as the queue prints them, for lp to send.
printed=$LENDSCAN_TEST_CUPS_DIR/$PRINTER.out
: >"$printed"
"$lendscan" <"$work/print.keys" >"$work/print.out"
if grep -q " at address " "$work/print.out"; then
  echo "the printer run failed: $(grep " at address " "$work/print.out")" >&2
  exit 1
fi
for ((tries = 0; tries < 500; tries++)); do
  [ -n "$(lpstat -o "$PRINTER")" ] || [ ! -s "$printed" ] || break
  sleep 0.01
done
cp "$printed" "$work/job.prn"
[ -s "$work/job.prn" ] || {
  echo "no job reached $PRINTER" >&2
  exit 1
}

PYTHONPATH="$top/bench/lib" python3 - "$runs" "$lendscan" "$work" "$PRINTER" <<'PY'
import os, shutil, statistics, sys
from timing import once

runs, lendscan, work, printer = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]

print_run = lambda: once([lendscan], f"{work}/print.keys")
menu_only = lambda: once([lendscan], f"{work}/menu.keys")
lp_path = shutil.which("lp")  # spawned by its path
lp = lambda: once([lp_path, "-s", "-d", printer, "-o", "document-format=text/plain",
                        f"{work}/job.prn"])

for _ in range(3):  # warm the caches and the server
    print_run(); menu_only(); lp()
extra, lp_times = [], []
for _ in range(runs):  # interleaved, so drifts of the machine hit all three alike
    with_p, without_p, by_lp = print_run(), menu_only(), lp()
    extra.append(with_p - without_p)
    lp_times.append(by_lp)
p_to_menu, lp_median = statistics.median(extra), statistics.median(lp_times)
ratio = p_to_menu / lp_median
verdict = "met" if ratio <= 1.5 else "MISSED"
print(f"P to the menu: median {p_to_menu:.2f} ms; lp of the same "
      f"{os.path.getsize(f'{work}/job.prn')} bytes: median {lp_median:.2f} ms "
      f"(min {min(lp_times):.2f}); ratio {ratio:.2f} (goal <= 1.5: {verdict}); {runs} rounds")
sys.exit(0 if ratio <= 1.5 else 1)
PY
