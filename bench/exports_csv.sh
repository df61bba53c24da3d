#!/usr/bin/env bash
# Times whole runs of the program as processes: the CSV of one 60-year scenario against the
# screen report of the same scenario, each from start to its last byte (load, compute, write);
# goal: the CSV's median within 2x of the report's.
# usage: bench/exports_csv.sh [LENDSCAN] [RUNS]   (default build/lendscan, 51 runs)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lendscan=$(realpath "${1:-$top/build/lendscan}")
runs=${2:-51}
scenario="$top/tests/e2e/exports/sixty.toml"

python3 - "$runs" "$lendscan" "$scenario" <<'PY'
import os, statistics, sys, time

runs, lendscan, scenario = int(sys.argv[1]), sys.argv[2], sys.argv[3]

def once(argv):
    """Wall time of one process, from spawn to exit, standard output to a pipe read to its end."""
    read_end, write_end = os.pipe()
    actions = [(os.POSIX_SPAWN_DUP2, write_end, 1)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    os.close(write_end)
    size = 0
    while chunk := os.read(read_end, 65536):
        size += len(chunk)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    os.close(read_end)
    if status != 0:
        sys.exit(f"{' '.join(argv)} failed with status {status}")
    return elapsed / 1e6, size

csv = [lendscan, "--csv", scenario]
report = [lendscan, "--report", scenario]
for _ in range(3):  # warm the caches
    once(csv); once(report)
a, b = [], []
for _ in range(runs):  # interleaved, so drifts of the machine hit both alike
    a.append(once(csv)[0]); b.append(once(report)[0])
ma, mb = statistics.median(a), statistics.median(b)
ratio = ma / mb
verdict = "met" if ratio <= 2 else "MISSED"
print(f"CSV of 60 years: median {ma:.3f} ms (min {min(a):.3f}, {once(csv)[1]} bytes); "
      f"screen report: median {mb:.3f} ms (min {min(b):.3f}, {once(report)[1]} bytes); "
      f"ratio {ratio:.2f} (goal <= 2: {verdict}); {runs} runs each")
sys.exit(0 if ratio <= 2 else 1)
PY
