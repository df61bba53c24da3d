#!/usr/bin/env bash
# Times whole runs of the program as processes, against what the machine does anyway:
#  - a stream session (first pass, S for a 60-year loan, the pauses, exit) against `cat`
#    writing the same bytes; goal: the median within 1.2x of cat's;
#  - the same session with 100 screen reports in place of one, against `cat` of its bytes;
#    goal: within 5x;
#  - start-up, from start to the first prompt (standard input empty, so the run ends there),
#    against a dynamically linked C++ hello-world; goal: the median within 2x.
# usage: bench/report_session.sh [LENDSCAN] [RUNS]   (default build/lendscan, 51 runs)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lendscan=$(realpath "${1:-$top/build/lendscan}")
runs=${2:-51}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$top/bench/lib/keys.sh"
first_pass_keys >"$work/first-pass.keys"
# S, any key to start the report, the spacebar after it; then the exit.
{ cat "$work/first-pass.keys"; printf 'sg xy'; } >"$work/session.keys"
{
  cat "$work/first-pass.keys"
  for ((i = 0; i < 100; i++)); do printf 'sg '; done
  printf 'xy'
} >"$work/reports.keys"
for session in session:1 reports:100; do
  name=${session%:*}
  "$lendscan" <"$work/$name.keys" >"$work/$name.out"
  [ "$(grep -c "TOTAL LOAN COST WITH INFLATION" "$work/$name.out")" = "${session#*:}" ] || {
    echo "the $name session did not produce ${session#*:} reports" >&2
    exit 1
  }
done

cat >"$work/hello.cpp" <<'CPP'
#include <iostream>
int main() { std::cout << "Hello, world!\n"; }
CPP
g++ -O2 -o "$work/hello" "$work/hello.cpp"

PYTHONPATH="$top/bench/lib" python3 - "$runs" "$lendscan" "$work" <<'PY'
import os, sys
from timing import compare

runs, lendscan, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]

cat = "/bin/cat"
ok = compare("session, S for 60 years", ("lendscan", [lendscan], f"{work}/session.keys"),
             ("cat of the same bytes", [cat, f"{work}/session.out"], os.devnull), 1.2, runs)
ok &= compare("session, 100 times S for 60 years",
              ("lendscan", [lendscan], f"{work}/reports.keys"),
              ("cat of the same bytes", [cat, f"{work}/reports.out"], os.devnull), 5, runs)
ok &= compare("start to first prompt", ("lendscan", [lendscan], os.devnull),
              ("C++ hello-world", [f"{work}/hello"], os.devnull), 2, runs)
print(f"{runs} runs each; session output {os.path.getsize(f'{work}/session.out')} bytes, "
      f"100 reports {os.path.getsize(f'{work}/reports.out')} bytes")
sys.exit(0 if ok else 1)
PY
