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

# 60 years, 150000 at 9.5 % with two changes, tax, points, direct costs and inflation.
printf '60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r15\r25\rs\r1\r2\r10\r1\rs\r' >"$work/first-pass.keys"
printf '1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\r' >>"$work/first-pass.keys"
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

python3 - "$runs" "$lendscan" "$work" <<'PY'
import os, statistics, sys, time

runs, lendscan, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]

def once(argv, stdin_path):
    """Wall time of one process, from spawn to exit, stdout to /dev/null."""
    fin = os.open(stdin_path, os.O_RDONLY)
    fout = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, fin, 0), (os.POSIX_SPAWN_DUP2, fout, 1)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    os.close(fin); os.close(fout)
    if status != 0:
        sys.exit(f"{argv[0]} failed with status {status}")
    return elapsed / 1e6

def compare(name, ours, theirs, theirs_name, goal):
    a, b = [], []
    for _ in range(3):  # warm the caches
        once(*ours); once(*theirs)
    for _ in range(runs):  # interleaved, so drifts of the machine hit both alike
        a.append(once(*ours)); b.append(once(*theirs))
    ma, mb = statistics.median(a), statistics.median(b)
    ratio = ma / mb
    verdict = "met" if ratio <= goal else "MISSED"
    print(f"{name}: lendscan median {ma:.3f} ms (min {min(a):.3f}), {theirs_name} median {mb:.3f} ms "
          f"(min {min(b):.3f}); ratio {ratio:.2f} (goal <= {goal}: {verdict})")
    return ratio <= goal

cat = "/bin/cat"
ok = compare("session, S for 60 years", ([lendscan], f"{work}/session.keys"),
             ([cat, f"{work}/session.out"], os.devnull), "cat of the same bytes", 1.2)
ok &= compare("session, 100 times S for 60 years", ([lendscan], f"{work}/reports.keys"),
              ([cat, f"{work}/reports.out"], os.devnull), "cat of the same bytes", 5)
ok &= compare("start to first prompt", ([lendscan], os.devnull),
              ([f"{work}/hello"], os.devnull), "C++ hello-world", 2)
print(f"{runs} runs each; session output {os.path.getsize(f'{work}/session.out')} bytes, "
      f"100 reports {os.path.getsize(f'{work}/reports.out')} bytes")
sys.exit(0 if ok else 1)
PY
