#!/usr/bin/env bash
# Times whole runs of the program as processes, against what the machine does anyway:
#  - a stream session (first pass, S for a 60-year loan, the pauses, exit) against `cat`
#    writing the same bytes; goal: the median within 2x of cat's;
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
printf '60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r15\r25\rs\r1\r2\r10\r1\rs\r' >"$work/session.keys"
printf '1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\rsg xy' >>"$work/session.keys"
"$lendscan" <"$work/session.keys" >"$work/session.out"
grep -q "TOTAL LOAN COST WITH INFLATION" "$work/session.out" || {
  echo "the session did not produce the report" >&2
  exit 1
}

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

def compare(name, ours, theirs, theirs_name):
    a, b = [], []
    for _ in range(3):  # warm the caches
        once(*ours); once(*theirs)
    for _ in range(runs):  # interleaved, so drifts of the machine hit both alike
        a.append(once(*ours)); b.append(once(*theirs))
    ma, mb = statistics.median(a), statistics.median(b)
    ratio = ma / mb
    verdict = "met" if ratio <= 2 else "MISSED"
    print(f"{name}: lendscan median {ma:.3f} ms (min {min(a):.3f}), {theirs_name} median {mb:.3f} ms "
          f"(min {min(b):.3f}); ratio {ratio:.2f} (goal <= 2: {verdict})")
    return ratio <= 2

cat = "/bin/cat"
ok = compare("session, S for 60 years", ([lendscan], f"{work}/session.keys"),
             ([cat, f"{work}/session.out"], os.devnull), "cat of the same bytes")
ok &= compare("start to first prompt", ([lendscan], os.devnull),
              ([f"{work}/hello"], os.devnull), "C++ hello-world")
print(f"{runs} runs each; session output {os.path.getsize(f'{work}/session.out')} bytes")
sys.exit(0 if ok else 1)
PY
