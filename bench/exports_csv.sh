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

csv_bytes=$("$lendscan" --csv "$scenario" | wc -c)
report_bytes=$("$lendscan" --report "$scenario" | wc -c)
echo "CSV of 60 years: $csv_bytes bytes; screen report: $report_bytes bytes"
PYTHONPATH="$top/bench/lib" python3 - "$runs" "$lendscan" "$scenario" <<'PY'
import sys
from timing import compare

runs, lendscan, scenario = int(sys.argv[1]), sys.argv[2], sys.argv[3]
# From start to the last byte read from a pipe: load, compute, write.
ok = compare("CSV of 60 years", ("CSV", [lendscan, "--csv", scenario], "/dev/null"),
             ("screen report", [lendscan, "--report", scenario], "/dev/null"), 2, runs,
             through_pipe=True)
sys.exit(0 if ok else 1)
PY
